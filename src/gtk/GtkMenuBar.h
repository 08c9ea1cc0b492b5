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

// Renders the core's menu bars into GMenus: the application's menubar (the one a desktop
// shows for the window in front, with that window's page menus) and each window's own
// (with its own page menus). Items become detailed actions: window commands "win.…" (the
// window whose bar it is, or the window in front, answers them), application commands and
// commands aimed at one window "app.…". The application's shortcuts become accelerators,
// except the editing keys, which the focused page or field answers itself (their keydown
// stays the page's to see).
class GtkMenuBar final : public MenuBarPort {
public:
    struct WindowEntry {
        std::string title;
        int number = 0;
    };
    // The open windows, for the list at the end of the Window menu.
    using WindowList = std::function<std::vector<WindowEntry>()>;

    // The Spelling menu's entries, whose check marks are their actions' states.
    using SpellingEntries = std::function<std::vector<GtkMenuTree::Entry>()>;

    GtkMenuBar(GtkApplication* application, WindowList windows);
    ~GtkMenuBar() override;
    GtkMenuBar(const GtkMenuBar&) = delete;
    GtkMenuBar& operator=(const GtkMenuBar&) = delete;

    void show(const NativeMenu& menuBar) override;
    // Windows opened, closed, renamed or brought to the front: the Window menus are redrawn
    // soon. The list marks the window in front (its number, 0 for none).
    void windowsChanged(int front);
    void setSpellingEntries(SpellingEntries entries);

    // The model of one window's own menu bar, kept until the window is forgotten.
    GMenuModel* windowModel(int window);
    void showForWindow(int window, const NativeMenu& menus);
    void forgetWindow(int window);
    // The application's menus as shown (the window in front's), for the list of shortcuts.
    const std::optional<NativeMenu>& shown() const { return menu_; }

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

    std::vector<GtkMenuTree::Entry> renderBar(const NativeMenu& menuBar, Shortcuts& shortcuts);
    std::vector<GtkMenuTree::Entry> renderMenu(const NativeMenu& menu, Shortcuts& shortcuts);
    std::vector<GtkMenuTree::Entry> windowList();
    void applyAccelerators(Accelerators accels);
    // Whether the item gets its shortcut; it is then registered unless the page answers it.
    static bool claimShortcut(const NativeMenuItem& item, const std::string& action,
                              const std::string& accel, Shortcuts& shortcuts);

    GtkApplication* application_;
    WindowList windows_;
    SpellingEntries spelling_;
    GtkMenuTree tree_;
    std::optional<NativeMenu> menu_;
    struct WindowMenus {
        GtkMenuTree tree;
        std::optional<NativeMenu> menu;
    };
    std::map<int, WindowMenus> windowMenus_;
    Accelerators accelerators_;
    guint redrawSource_ = 0;
};

}  // namespace quorla::gtk
