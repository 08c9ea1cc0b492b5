#pragma once

#include <gio/gio.h>

#include <optional>

#include "glib/GObjectRef.h"

namespace quorla::gtk {

// Keeps GTK's dark preference, and with it the engine's prefers-color-scheme, in step with
// the desktop's colour scheme as the settings portal gives it (org.freedesktop.appearance
// color-scheme), live. GTK 4.8 reads no colour scheme itself; where no portal answers, or
// the desktop states no preference, GTK's own preference (settings.ini, XSettings) stands.
class GtkColorScheme final {
public:
    // The portal's values: 0 no preference, 1 dark, 2 light.
    static std::optional<bool> prefersDark(GVariant* value);

    // Without a bus, GTK's own preference stands.
    explicit GtkColorScheme(GDBusConnection* bus);
    ~GtkColorScheme();
    GtkColorScheme(const GtkColorScheme&) = delete;
    GtkColorScheme& operator=(const GtkColorScheme&) = delete;

private:
    static void onRead(GObject* bus, GAsyncResult* result, gpointer self);
    static void onSettingChanged(GDBusConnection*, const char* sender, const char* path,
                                 const char* interface, const char* signal, GVariant* parameters,
                                 gpointer self);
    void apply(std::optional<bool> dark);

    glib::GObjectRef<GDBusConnection> bus_;
    glib::GObjectRef<GCancellable> cancellable_;
    guint subscription_ = 0;
    bool gtkOwn_ = false;
};

}  // namespace quorla::gtk
