#include "core/DesktopNotifications.h"

namespace quorla::DesktopNotifications {

bool isSitePath(std::string_view text) {
    if (text.empty() || text.front() != '/') {
        return false;
    }
    return text.size() == 1 || (text[1] != '/' && text[1] != '\\');
}

}  // namespace quorla::DesktopNotifications
