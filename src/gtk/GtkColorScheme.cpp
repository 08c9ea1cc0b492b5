/*
 * Mirrors the desktop's colour scheme into GTK's dark-theme setting. The constructor saves GTK's
 * own preference, subscribes to portal changes and sends one asynchronous read. The reply and the
 * change signal both pass their value through prefersDark to apply, which falls back to the saved
 * preference when there is no clear answer. Both callbacks carry a raw pointer to the object, so
 * destruction has to cancel the read and drop the subscription.
 */
#include "gtk/GtkColorScheme.h"

#include <gtk/gtk.h>

#include "glib/GOutPtr.h"
#include "glib/GUniquePtr.h"

namespace quorla::gtk {
namespace {

constexpr const char* portal = "org.freedesktop.portal.Desktop";
constexpr const char* portalPath = "/org/freedesktop/portal/desktop";
constexpr const char* settingsInterface = "org.freedesktop.portal.Settings";
constexpr const char* appearance = "org.freedesktop.appearance";
constexpr const char* colorScheme = "color-scheme";

}  // namespace

std::optional<bool> GtkColorScheme::prefersDark(GVariant* value) {
    // Older portals answer Read with the value boxed twice.
    glib::GUniquePtr<GVariant> unboxed(value != nullptr ? g_variant_ref(value) : nullptr);
    // A reply holding a doubly boxed uint32 1 takes two rounds to reach the number, while a value
    // from the signal arrives already unboxed and takes none. Anything still boxed after two
    // rounds fails the type check below.
    for (int depth = 0;
         unboxed && depth < 2 && g_variant_is_of_type(unboxed.get(), G_VARIANT_TYPE_VARIANT);
         ++depth) {
        // The inner value comes with its own reference, taken before reset() drops the outer box.
        unboxed.reset(g_variant_get_variant(unboxed.get()));
    }
    if (!unboxed || !g_variant_is_of_type(unboxed.get(), G_VARIANT_TYPE_UINT32)) {
        return std::nullopt;
    }
    switch (g_variant_get_uint32(unboxed.get())) {
        case 1:
            return true;
        case 2:
            return false;
        default:
            return std::nullopt;
    }
}

GtkColorScheme::GtkColorScheme(GDBusConnection* bus)
    : bus_(glib::GObjectRef<GDBusConnection>::ref(bus)),
      cancellable_(glib::GObjectRef<GCancellable>::adopt(g_cancellable_new())) {
    gboolean own = FALSE;
    // Read before any portal answer is applied, because apply() overwrites this same setting.
    g_object_get(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", &own, nullptr);
    gtkOwn_ = own != FALSE;
    if (!bus_) {
        return;
    }
    // Only the portal's own signals count: the sender is matched against its name's owner.
    subscription_ = g_dbus_connection_signal_subscribe(
        bus_.get(), portal, settingsInterface, "SettingChanged", portalPath, appearance,
        G_DBUS_SIGNAL_FLAGS_NONE, onSettingChanged, this, nullptr);
    // Read rather than ReadOne: Debian 12's portal predates ReadOne. Asked without waiting,
    // the answer is normally in before the first window is drawn.
    g_dbus_connection_call(bus_.get(), portal, portalPath, settingsInterface, "Read",
                           g_variant_new("(ss)", appearance, colorScheme), G_VARIANT_TYPE("(v)"),
                           G_DBUS_CALL_FLAGS_NONE, -1, cancellable_.get(), onRead, this);
}

GtkColorScheme::~GtkColorScheme() {
    // A cancelled call still runs onRead later, when this object is gone; the cancelled error is
    // what tells it so.
    g_cancellable_cancel(cancellable_.get());
    if (subscription_ != 0) {
        g_dbus_connection_signal_unsubscribe(bus_.get(), subscription_);
    }
}

void GtkColorScheme::onRead(GObject* bus, GAsyncResult* result, gpointer self) {
    glib::GUniquePtr<GError> error;
    glib::GUniquePtr<GVariant> reply(
        g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, glib::GOutPtr(error)));
    // Checked before self is touched, since it may already point at a destroyed object.
    if (g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
        return;  // gone
    }
    if (!reply) {
        return;  // no portal, or one without the setting: GTK's own preference stands
    }
    glib::GUniquePtr<GVariant> value(g_variant_get_child_value(reply.get(), 0));
    static_cast<GtkColorScheme*>(self)->apply(prefersDark(value.get()));
}

void GtkColorScheme::onSettingChanged(GDBusConnection*, const char*, const char*, const char*,
                                      const char*, GVariant* parameters, gpointer self) {
    // g_variant_get needs a matching type, so a signal of another shape is dropped first.
    if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(ssv)"))) {
        return;
    }
    const char* space = nullptr;
    const char* key = nullptr;
    GVariant* boxed = nullptr;
    // The two strings are borrowed from parameters and must not be freed; boxed is a new
    // reference, which value then owns.
    g_variant_get(parameters, "(&s&sv)", &space, &key, &boxed);
    const glib::GUniquePtr<GVariant> value(boxed);
    // The subscription filters on the namespace but not on the key, so other appearance settings
    // arrive here too.
    if (g_strcmp0(space, appearance) == 0 && g_strcmp0(key, colorScheme) == 0) {
        static_cast<GtkColorScheme*>(self)->apply(prefersDark(value.get()));
    }
}

// If GTK started out dark, a portal value of 2 turns dark off and a later 0 turns it back on
// through gtkOwn_.
void GtkColorScheme::apply(std::optional<bool> dark) {
    const gboolean wanted = dark.value_or(gtkOwn_) ? TRUE : FALSE;
    GtkSettings* settings = gtk_settings_get_default();
    gboolean current = FALSE;
    g_object_get(settings, "gtk-application-prefer-dark-theme", &current, nullptr);
    // Setting it reloads the whole theme, even to the same value.
    if ((current != FALSE) != (wanted != FALSE)) {
        g_object_set(settings, "gtk-application-prefer-dark-theme", wanted, nullptr);
    }
}

}  // namespace quorla::gtk
