#pragma once

#include <string>

#include "core/Url.h"

namespace quorla {

// Services of the user's desktop outside our windows.
class DesktopPort {
public:
    virtual ~DesktopPort() = default;
    // Hands the URL to the user's default handler for its scheme (browser, mail, …);
    // false when no handler could be launched.
    virtual bool openExternal(const Url& url) = 0;
    // Puts the text on the clipboard.
    virtual void copyText(const std::string& text) = 0;
};

}  // namespace quorla
