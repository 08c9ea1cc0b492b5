#pragma once

#include <string>
#include <vector>

#include "ports/DesktopPort.h"

namespace quorla::fake {

class FakeDesktop final : public DesktopPort {
public:
    bool openExternal(const Url& url) override {
        opened.push_back(url.string());
        return handlerAvailable;
    }

    std::vector<std::string> opened;
    bool handlerAvailable = true;
};

}  // namespace quorla::fake
