#pragma once

#include <gio/gio.h>

#include "ports/NotificationPort.h"

namespace quorla::gtk {

// Desktop notifications through GNotification. The user information travels as the
// target of the notification's default action, "app.notification-activated".
class GtkNotifications final : public NotificationPort {
public:
    explicit GtkNotifications(GApplication* application) : application_(application) {}

    void send(const Notification& notification) override;

    static constexpr const char* action = "notification-activated";

private:
    GApplication* application_;
};

}  // namespace quorla::gtk
