#pragma once

// A page's dialog must not keep the user from closing its window or quitting: while it has
// the keyboard, the keys that close the window and quit do so all the same.

#include <gtk/gtk.h>

namespace quorla::gtk {

// Gives a dialog over a window that window's Close Window and Quit keys, as the application's
// menus name them at the moment a key is pressed.
class GtkDialogShortcuts final {
public:
    static void attach(GtkWidget* dialog, GtkWindow* parent);

private:
    static gboolean onKey(GtkEventControllerKey* keys, guint keyval, guint keycode,
                          GdkModifierType state, gpointer parent);
    // Whether the key is one of the accelerators of the window's action `action`.
    static bool isAccelerator(GtkEventControllerKey* keys, GtkWindow* parent, const char* action);
};

}  // namespace quorla::gtk
