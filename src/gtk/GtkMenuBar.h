#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "gtk/GtkMenuTree.h"
#include "ports/MenuBarPort.h"
#include "values/NativeMenu.h"

namespace quorla::gtk {

// Renders the core's menu bar into the application's GMenu menubar. Items become
// detailed actions: window commands "win.…" (the window in front answers them),
// application commands and commands aimed at one window "app.…". Shortcuts become
// accelerators, except the editing keys, which the focused page or field answers
// itself (their keydown stays the page's to see).
class GtkMenuBar final : public MenuBarPort {
public:
    struct WindowEntry {
        std::string title;
        int number = 0;
    };
    // The open windows, for the list at the end of the Window menu.
    using WindowList = std::function<std::vector<WindowEntry>()>;

    GtkMenuBar(GtkApplication* application, WindowList windows);
    ~GtkMenuBar() override;
    GtkMenuBar(const GtkMenuBar&) = delete;
    GtkMenuBar& operator=(const GtkMenuBar&) = delete;

    void show(const NativeMenu& menuBar) override;
    // Windows opened, closed or renamed: the Window menu is redrawn soon.
    void windowsChanged();

    // GTK's accelerator text for a shortcut, e.g. "<Control><Shift>z".
    static std::string accelerator(const std::string& key, unsigned modifiers);
    // The detailed action an item triggers, or none.
    static std::optional<std::string> detailedAction(const NativeMenuItem& item);

private:
    static gboolean onRedraw(gpointer self);
    void render();
    // Accelerators by detailed action, in menu order.
    using Accelerators = std::map<std::string, std::vector<std::string>>;

    struct Shortcuts {
        Accelerators byAction;
        std::set<std::string> claimed;  // by an earlier item
    };

    std::vector<GtkMenuTree::Entry> renderMenu(const NativeMenu& menu, Shortcuts& shortcuts);
    void applyAccelerators(Accelerators accels);
    // Whether the item gets its shortcut; it is then registered unless the page answers it.
    static bool claimShortcut(const NativeMenuItem& item, const std::string& action,
                              const std::string& accel, Shortcuts& shortcuts);

    GtkApplication* application_;
    WindowList windows_;
    GtkMenuTree tree_;
    std::optional<NativeMenu> menu_;
    Accelerators accelerators_;
    guint redrawSource_ = 0;
};

}  // namespace quorla::gtk
