/*
 * Records the URL of each requested window but creates none, so callers get a null controller.
 */
#pragma once

#include <string>
#include <vector>

#include "core/WindowOpener.h"

namespace quorla::fake {

class FakeOpener final : public WindowOpener {
public:
    StudioWindowController* openWindow(const Url& url) override {
        opened.push_back(url.string());
        return nullptr;
    }

    std::vector<std::string> opened;
};

}  // namespace quorla::fake
