#include "gtk/GtkDesktop.h"

#include <gtk/gtk.h>

#include "gtk/GtkRendering.h"

namespace quorla::gtk {
namespace {

void launched(GObject*, GAsyncResult* result, gpointer) {
    GError* error = nullptr;
    if (!g_app_info_launch_default_for_uri_finish(result, &error)) {
        g_error_free(error);
    }
}

}  // namespace

bool GtkDesktop::openExternal(const Url& url) {
    // Ask first, so the caller learns synchronously that nothing can open the URL; the
    // launch itself must not block the windows.
    char* scheme = g_ascii_strdown(url.scheme().c_str(), -1);
    GAppInfo* handler = g_app_info_get_default_for_uri_scheme(scheme);
    g_free(scheme);
    if (handler == nullptr) {
        return false;
    }
    g_object_unref(handler);
    GdkDisplay* display = gdk_display_get_default();
    GdkAppLaunchContext* context =
        display != nullptr ? gdk_display_get_app_launch_context(display) : nullptr;
    GtkRendering::keepOwnChoiceFrom(context != nullptr ? G_APP_LAUNCH_CONTEXT(context) : nullptr);
    g_app_info_launch_default_for_uri_async(
        url.string().c_str(), context != nullptr ? G_APP_LAUNCH_CONTEXT(context) : nullptr, nullptr,
        launched, nullptr);
    if (context != nullptr) {
        g_object_unref(context);
    }
    return true;
}

void GtkDesktop::copyText(const std::string& text) {
    if (GdkDisplay* display = gdk_display_get_default()) {
        gdk_clipboard_set_text(gdk_display_get_clipboard(display), text.c_str());
    }
}

void GtkDesktop::setLauncherBadge(const LauncherBadge& badge) {
    if (announced_ == badge) {
        return;
    }
    // The launcher API of Unity, Plank, Dash to Dock and KDE: a signal, no reply.
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (bus == nullptr) {
        return;
    }
    GVariantBuilder properties;
    g_variant_builder_init(&properties, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&properties, "{sv}", "count",
                          g_variant_new_int64(badge.count.value_or(0)));
    g_variant_builder_add(&properties, "{sv}", "count-visible",
                          g_variant_new_boolean(badge.count.has_value()));
    g_variant_builder_add(&properties, "{sv}", "urgent", g_variant_new_boolean(badge.urgent));
    const std::string uri = "application://" + applicationId_ + ".desktop";
    g_dbus_connection_emit_signal(bus, nullptr, launcherEntryPath,
                                  "com.canonical.Unity.LauncherEntry", "Update",
                                  g_variant_new("(sa{sv})", uri.c_str(), &properties), nullptr);
    g_object_unref(bus);
    announced_ = badge;
}

std::string GtkDesktop::titlebarDoubleClickAction() {
    char* action = nullptr;
    g_object_get(gtk_settings_get_default(), "gtk-titlebar-double-click", &action, nullptr);
    std::string result = action != nullptr ? action : "";
    g_free(action);
    return result;
}

}  // namespace quorla::gtk
