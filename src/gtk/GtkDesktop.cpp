#include "gtk/GtkDesktop.h"

#include <gtk/gtk.h>

#include "glib/GObjectRef.h"
#include "glib/GOutPtr.h"
#include "glib/GUniquePtr.h"
#include "gtk/GtkRendering.h"

namespace quorla::gtk {
namespace {

void launched(GObject*, GAsyncResult* result, gpointer) {
    // Nobody is left to tell: the window that asked may be gone by now.
    glib::GUniquePtr<GError> error;
    g_app_info_launch_default_for_uri_finish(result, glib::GOutPtr(error));
}

}  // namespace

bool GtkDesktop::openExternal(const Url& url) {
    // Ask first, so the caller learns synchronously that nothing can open the URL; the
    // launch itself must not block the windows.
    const glib::GUniquePtr<char> scheme(g_ascii_strdown(url.scheme().c_str(), -1));
    if (!glib::GObjectRef<GAppInfo>::adopt(g_app_info_get_default_for_uri_scheme(scheme.get()))) {
        return false;
    }
    GdkDisplay* display = gdk_display_get_default();
    const auto context = glib::GObjectRef<GAppLaunchContext>::adopt(
        display != nullptr ? G_APP_LAUNCH_CONTEXT(gdk_display_get_app_launch_context(display))
                           : nullptr);
    GtkRendering::keepOwnChoiceFrom(context.get());
    g_app_info_launch_default_for_uri_async(url.string().c_str(), context.get(), nullptr, launched,
                                            nullptr);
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
    const auto bus = glib::GObjectRef<GDBusConnection>::adopt(
        g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
    if (!bus) {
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
    g_dbus_connection_emit_signal(bus.get(), nullptr, launcherEntryPath,
                                  "com.canonical.Unity.LauncherEntry", "Update",
                                  g_variant_new("(sa{sv})", uri.c_str(), &properties), nullptr);
    announced_ = badge;
}

std::string GtkDesktop::titlebarDoubleClickAction() {
    char* value = nullptr;
    g_object_get(gtk_settings_get_default(), "gtk-titlebar-double-click", &value, nullptr);
    const glib::GUniquePtr<char> action(value);
    return action ? action.get() : "";
}

}  // namespace quorla::gtk
