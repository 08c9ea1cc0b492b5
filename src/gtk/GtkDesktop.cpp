#include "gtk/GtkDesktop.h"

#include <fcntl.h>
#include <gio/gunixfdlist.h>
#include <gtk/gtk.h>
#include <unistd.h>
#include <memory>
#include <string>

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

// Hands a URI to its default application through GIO, without waiting for it.
void launchDefault(const std::string& uri) {
    GdkDisplay* display = gdk_display_get_default();
    const auto context = glib::GObjectRef<GAppLaunchContext>::adopt(
        display != nullptr ? G_APP_LAUNCH_CONTEXT(gdk_display_get_app_launch_context(display))
                           : nullptr);
    GtkRendering::keepOwnChoiceFrom(context.get());
    g_app_info_launch_default_for_uri_async(uri.c_str(), context.get(), nullptr, launched, nullptr);
}

std::string fileUri(const std::string& path) {
    const glib::GUniquePtr<char> uri(g_filename_to_uri(path.c_str(), nullptr, nullptr));
    return uri ? uri.get() : "";
}

std::string folderUri(const std::string& path) {
    const glib::GUniquePtr<char> folder(g_path_get_dirname(path.c_str()));
    return fileUri(folder.get());
}

// A call to a desktop service, and what GIO opens instead when no service answers. The
// connection is held until the answer comes.
struct DesktopCall {
    glib::GObjectRef<GDBusConnection> bus;
    std::string fallback;
};

void fallBackToGio(GObject*, GAsyncResult* result, gpointer data) {
    const std::unique_ptr<DesktopCall> call(static_cast<DesktopCall*>(data));
    glib::GUniquePtr<GError> error;
    const auto reply = glib::GUniquePtr<GVariant>(g_dbus_connection_call_with_unix_fd_list_finish(
        call->bus.get(), nullptr, result, glib::GOutPtr(error)));
    if (!reply) {
        launchDefault(call->fallback);
    }
}

}  // namespace

void GtkDesktop::openFile(const std::string& path) {
    // The desktop's OpenURI portal opens a file it is handed, which also reaches the user's
    // choice of application from inside a sandbox; where no portal answers, GIO does it.
    const std::string uri = fileUri(path);
    const auto bus = glib::GObjectRef<GDBusConnection>::adopt(
        g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (!bus || fd < 0 || uri.empty()) {
        if (fd >= 0) {
            close(fd);
        }
        launchDefault(uri);
        return;
    }
    const auto fds = glib::GObjectRef<GUnixFDList>::adopt(g_unix_fd_list_new_from_array(&fd, 1));
    GVariantBuilder options;
    g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
    g_dbus_connection_call_with_unix_fd_list(
        bus.get(), "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
        "org.freedesktop.portal.OpenURI", "OpenFile", g_variant_new("(sha{sv})", "", 0, &options),
        G_VARIANT_TYPE("(o)"), G_DBUS_CALL_FLAGS_NONE, -1, fds.get(), nullptr, fallBackToGio,
        new DesktopCall{bus, uri});
}

void GtkDesktop::showInFolder(const std::string& path) {
    // The file manager's own call shows the file selected in its folder; without a file
    // manager that answers it, the folder opens in whatever opens folders.
    const std::string uri = fileUri(path);
    const auto bus = glib::GObjectRef<GDBusConnection>::adopt(
        g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
    if (!bus || uri.empty()) {
        launchDefault(folderUri(path));
        return;
    }
    const char* uris[] = {uri.c_str(), nullptr};
    g_dbus_connection_call_with_unix_fd_list(
        bus.get(), "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
        "org.freedesktop.FileManager1", "ShowItems", g_variant_new("(^ass)", uris, ""), nullptr,
        G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr, fallBackToGio,
        new DesktopCall{bus, folderUri(path)});
}

bool GtkDesktop::openExternal(const Url& url) {
    // Ask first, so the caller learns synchronously that nothing can open the URL; the
    // launch itself must not block the windows.
    if (!glib::GObjectRef<GAppInfo>::adopt(
            g_app_info_get_default_for_uri_scheme(url.scheme().c_str()))) {
        return false;
    }
    launchDefault(url.string());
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
