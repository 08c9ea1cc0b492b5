#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ports/NotificationPort.h"

// Desktop notifications that a page asks for, tied to its window.
namespace quorla::DesktopNotifications {

inline constexpr const char* windowKey = "window";
inline constexpr const char* pathKey = "path";

// The window a page's notification comes from.
struct Source {
    // Carried in the notification to find the window again when it is clicked.
    std::string windowId;
    // The user is looking at the page that asks: nothing is posted.
    bool inFront = false;
    NotificationPort& notifications;
};

// Posts the notification unless the user is looking at the page that asked.
void post(const std::string& title, const std::string& body, const std::optional<std::string>& path,
          const Source& from);

// A path of this site: begins with "/" but not with "//" or "/\", which browsers
// would read as another host.
bool isSitePath(std::string_view text);

}  // namespace quorla::DesktopNotifications
