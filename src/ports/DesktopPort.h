#pragma once

#include <string>

#include "values/LauncherBadge.h"
#include "values/Url.h"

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
    // The application's badge on the launcher; an empty badge shows nothing.
    virtual void setLauncherBadge(const LauncherBadge& badge) = 0;
    // The user's choice for a double click on a title bar: "minimize", "none", or
    // anything else for maximising.
    virtual std::string titlebarDoubleClickAction() = 0;
    // Opens a file in the user's default application for its type.
    virtual void openFile(const std::string& path) = 0;
    // Shows a file in the user's file manager, selected; its folder where that cannot be.
    virtual void showInFolder(const std::string& path) = 0;
};

}  // namespace quorla
