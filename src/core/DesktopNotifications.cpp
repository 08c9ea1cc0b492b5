/*
 * Builds a notification that carries the asking window's id and hands it to the notification port.
 */
#include "core/DesktopNotifications.h"

#include <glib.h>

#include "glib/GText.h"

namespace quorla::DesktopNotifications {

bool isSitePath(std::string_view text) {
    if (text.empty() || text.front() != '/') {
        return false;
    }
    // The length test lets "/" alone pass and keeps text[1] in range.
    return text.size() == 1 || (text[1] != '/' && text[1] != '\\');
}

void post(const std::string& title, const std::string& body, const std::optional<std::string>& path,
          const Source& from) {
    if (from.inFront) {
        return;
    }
    Notification notification;
    notification.identifier = glib::randomUuid();
    notification.title = title;
    notification.body = body;
    notification.userInfo[windowKey] = from.windowId;
    // An unfit path is left out, but the notification is still sent.
    if (path && isSitePath(*path)) {
        notification.userInfo[pathKey] = *path;
    }
    from.notifications.send(notification);
}

}  // namespace quorla::DesktopNotifications
