/*
 * Lets the close and quit keys of a window work while a dialog over it has the keyboard. attach
 * puts a key controller on the dialog with the parent window as its data; onKey then tries two
 * actions in turn, and isAccelerator compares the current event with the keys the application
 * binds to each.
 */
#include "gtk/GtkDialogShortcuts.h"

#include "glib/GObjectRef.h"
#include "glib/GUniquePtr.h"

namespace quorla::gtk {

void GtkDialogShortcuts::attach(GtkWidget* dialog, GtkWindow* parent) {
    if (parent == nullptr) {
        return;
    }
    GtkEventController* keys = gtk_event_controller_key_new();
    // Capturing sees the key before the focused widget does, so a text field in the dialog cannot
    // swallow it first.
    gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
    // The dialog goes with its window, never after it.
    g_signal_connect(keys, "key-pressed", G_CALLBACK(onKey), parent);
    gtk_widget_add_controller(dialog, keys);
}

gboolean GtkDialogShortcuts::onKey(GtkEventControllerKey* keys, guint, guint, GdkModifierType,
                                   gpointer parent) {
    auto* window = static_cast<GtkWindow*>(parent);
    for (const char* action : {"win.close", "app.quit"}) {
        if (isAccelerator(keys, window, action)) {
            gtk_widget_activate_action(GTK_WIDGET(window), action, nullptr);
            return GDK_EVENT_STOP;
        }
    }
    return GDK_EVENT_PROPAGATE;
}

bool GtkDialogShortcuts::isAccelerator(GtkEventControllerKey* keys, GtkWindow* parent,
                                       const char* action) {
    GtkApplication* application = gtk_window_get_application(parent);
    GdkEvent* event = gtk_event_controller_get_current_event(GTK_EVENT_CONTROLLER(keys));
    if (application == nullptr || event == nullptr) {
        return false;
    }
    const glib::GUniquePtr<char*> accels(
        gtk_application_get_accels_for_action(application, action));
    for (char** accel = accels.get(); accel != nullptr && *accel != nullptr; ++accel) {
        const auto trigger =
            glib::GObjectRef<GtkShortcutTrigger>::adopt(gtk_shortcut_trigger_parse_string(*accel));
        // A partial match does not count: the key then goes on to the dialog as usual.
        if (trigger &&
            gtk_shortcut_trigger_trigger(trigger.get(), event, FALSE) == GDK_KEY_MATCH_EXACT) {
            return true;
        }
    }
    return false;
}

}  // namespace quorla::gtk
