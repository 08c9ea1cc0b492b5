/*
 * Turns a notification into a GNotification whose default action carries the user information as a
 * dictionary of strings, and hands it to the application under its identifier.
 */
#include "gtk/GtkNotifications.h"

#include <string>

#include "glib/GObjectRef.h"

namespace quorla::gtk {

void GtkNotifications::send(const Notification& notification) {
    const auto shown =
        glib::GObjectRef<GNotification>::adopt(g_notification_new(notification.title.c_str()));
    g_notification_set_body(shown.get(), notification.body.c_str());
    GVariantBuilder info;
    g_variant_builder_init(&info, G_VARIANT_TYPE("a{sv}"));
    for (const auto& [key, value] : notification.userInfo) {
        // The new string is a floating reference, which the builder takes over.
        g_variant_builder_add(&info, "{sv}", key.c_str(), g_variant_new_string(value.c_str()));
    }
    g_notification_set_default_action_and_target_value(
        shown.get(), (std::string("app.") + action).c_str(), g_variant_builder_end(&info));
    // Sending again under the same identifier replaces the earlier notification.
    g_application_send_notification(application_, notification.identifier.c_str(), shown.get());
}

}  // namespace quorla::gtk
