#include "gtk/GtkNotifications.h"

#include <string>

namespace quorla::gtk {

void GtkNotifications::send(const Notification& notification) {
    GNotification* shown = g_notification_new(notification.title.c_str());
    g_notification_set_body(shown, notification.body.c_str());
    GVariantBuilder info;
    g_variant_builder_init(&info, G_VARIANT_TYPE("a{sv}"));
    for (const auto& [key, value] : notification.userInfo) {
        g_variant_builder_add(&info, "{sv}", key.c_str(), g_variant_new_string(value.c_str()));
    }
    g_notification_set_default_action_and_target_value(
        shown, (std::string("app.") + action).c_str(), g_variant_builder_end(&info));
    g_application_send_notification(application_, notification.identifier.c_str(), shown);
    g_object_unref(shown);
}

}  // namespace quorla::gtk
