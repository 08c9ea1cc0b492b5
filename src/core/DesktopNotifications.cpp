/*
 * Decides whether a page's notification is worth sending and builds it, tagged with the id of the
 * asking window and, where there is a valid one, a site path.
 */
#include "core/DesktopNotifications.h"

#include <glib.h>

#include "core/StudioWindowController.h"
#include "glib/GText.h"

namespace quorla::DesktopNotifications {

bool isSitePath(std::string_view text) {
    if (text.empty() || text.front() != '/') {
        return false;
    }
    // The size test comes first, so "/" alone passes without a second character being read.
    return text.size() == 1 || (text[1] != '/' && text[1] != '\\');
}

void post(const std::string& title, const std::string& body, const std::optional<std::string>& path,
          StudioWindowController& from) {
    WindowServices& services = from.services();
    WindowPort* window = from.window();
    if (window != nullptr && services.windowSystem.keyWindow() == window) {
        return;
    }
    Notification notification;
    notification.identifier = glib::randomUuid();
    notification.title = title;
    notification.body = body;
    notification.userInfo[windowKey] = from.id();
    // A path that fails the test is left out; the notification is still sent.
    if (path && isSitePath(*path)) {
        notification.userInfo[pathKey] = *path;
    }
    services.notifications.send(notification);
}

}  // namespace quorla::DesktopNotifications
