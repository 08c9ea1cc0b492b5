#pragma once

#include <gtk/gtk.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "glib/GObjectRef.h"
#include "gtk/SignalConnection.h"

namespace quorla::gtk {

// A window's menu bar, showing the application's menubar model. A popover menu bar builds
// every menu's widgets as soon as it has a model, in every window, although most windows
// never have a menu opened; here the bar shows the menu titles of a model of its own, whose
// menus are empty until the pointer, a touch or the keyboard first comes to the bar. Then each
// menu copies the items of the application's menu of the same place, and follows its changes,
// so from then on it shows exactly what the application's menubar holds. Items, not the menu
// as one section: GTK draws separators only between a popover's own sections.
class GtkWindowMenuBar final {
public:
    explicit GtkWindowMenuBar(GMenuModel* menus);
    ~GtkWindowMenuBar();
    GtkWindowMenuBar(const GtkWindowMenuBar&) = delete;
    GtkWindowMenuBar& operator=(const GtkWindowMenuBar&) = delete;

    GtkWidget* widget() const { return bar_; }
    // The model the bar shows: the application's titles, each over a menu of this bar's own.
    GMenuModel* shown() const { return G_MENU_MODEL(titles_.get()); }
    // Whether the menus have their items yet.
    bool built() const { return built_; }
    // Builds the menus now, as the pointer, a touch or the keyboard coming to the bar does.
    void build();
    // The pointer, a touch or the keyboard came to the bar: its menus may open next. Builds
    // them the first time, and tells onApproached every time.
    void approach();
    std::function<void()> onApproached;

private:
    static void onItemsChanged(GMenuModel* model, int position, int removed, int added,
                               gpointer self);
    static void onPointerEnter(GtkEventControllerMotion*, double, double, gpointer self);
    static void onPressed(GtkGestureClick*, int, double, double, gpointer self);
    static void onFocusEnter(GtkEventControllerFocus*, gpointer self);
    // One menu under a title: the application's menu it copies, and the copy shown.
    struct Menu {
        glib::GObjectRef<GMenu> content;
        glib::GObjectRef<GMenuModel> source;
        SignalConnection following;
    };
    static void onMenuChanged(GMenuModel* model, int position, int removed, int added,
                              gpointer menu);
    static void copy(Menu& menu, int position, int removed, int added);
    void mirror(int position, int removed, int added);
    void fill(std::size_t index);

    glib::GObjectRef<GMenuModel> menus_;
    glib::GObjectRef<GMenu> titles_;
    // One per title, in the same order: the menu its popover shows.
    std::vector<std::unique_ptr<Menu>> contents_;
    GtkWidget* bar_ = nullptr;
    bool built_ = false;
    std::vector<SignalConnection> connections_;
};

}  // namespace quorla::gtk
