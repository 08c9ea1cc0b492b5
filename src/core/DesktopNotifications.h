#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorla {
class StudioWindowController;
}

// Desktop notifications that a page asks for, tied to its window.
namespace quorla::DesktopNotifications {

inline constexpr const char* windowKey = "window";
inline constexpr const char* pathKey = "path";

// Posts the notification unless the user is looking at the page that asked.
void post(const std::string& title, const std::string& body, const std::optional<std::string>& path,
          StudioWindowController& from);

// A path of this site: begins with "/" but not with "//" or "/\", which browsers
// would read as another host.
bool isSitePath(std::string_view text);

}  // namespace quorla::DesktopNotifications
