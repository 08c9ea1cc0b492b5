#pragma once

#include <string_view>

namespace quorla::DesktopNotifications {

// A path of this site: begins with "/" but not with "//" or "/\", which browsers
// would read as another host.
bool isSitePath(std::string_view text);

}  // namespace quorla::DesktopNotifications
