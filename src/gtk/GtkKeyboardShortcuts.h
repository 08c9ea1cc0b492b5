#pragma once

#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "values/NativeMenu.h"

namespace quorla::gtk {

// The Keyboard Shortcuts window of the Help menu: every shortcut of the menus shown for the
// window in front, its page's menus included, grouped by menu. Built from plain widgets,
// as GTK 4.18 deprecates its own shortcuts window. Escape closes it.
class GtkKeyboardShortcuts final {
public:
    struct Shortcut {
        std::string title;
        // As the desktop writes them, e.g. "Ctrl+Shift+Z".
        std::vector<std::string> keys;
    };
    struct Group {
        std::string title;
        std::vector<Shortcut> shortcuts;
    };

    // The menus' shortcuts, the application's other keys for the same actions included.
    static std::vector<Group> collect(GtkApplication* application, const NativeMenu& menuBar);
    // A new window showing them over the parent, which closes itself.
    static GtkWindow* show(GtkWindow* parent, const std::vector<Group>& groups);
};

}  // namespace quorla::gtk
