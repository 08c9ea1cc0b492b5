#include "gtk/GtkWindowMenuBar.h"

namespace quorla::gtk {

GtkWindowMenuBar::GtkWindowMenuBar(GMenuModel* menus)
    : menus_(glib::GObjectRef<GMenuModel>::ref(menus)),
      titles_(glib::GObjectRef<GMenu>::adopt(g_menu_new())) {
    if (menus != nullptr) {
        mirror(0, 0, g_menu_model_get_n_items(menus));
        connections_.emplace_back(menus, "items-changed", G_CALLBACK(onItemsChanged), this);
    }
    bar_ = gtk_popover_menu_bar_new_from_model(shown());

    // Whatever opens a menu comes to the bar first: the pointer on its way to a title, a
    // press (a touch has no pointer to enter with), or the focus (F10, a mnemonic).
    GtkEventController* motion = gtk_event_controller_motion_new();
    connections_.emplace_back(motion, "enter", G_CALLBACK(onPointerEnter), this);
    gtk_widget_add_controller(bar_, motion);
    GtkGesture* press = gtk_gesture_click_new();
    gtk_event_controller_set_propagation_phase(GTK_EVENT_CONTROLLER(press), GTK_PHASE_CAPTURE);
    connections_.emplace_back(press, "pressed", G_CALLBACK(onPressed), this);
    gtk_widget_add_controller(bar_, GTK_EVENT_CONTROLLER(press));
    GtkEventController* focus = gtk_event_controller_focus_new();
    connections_.emplace_back(focus, "enter", G_CALLBACK(onFocusEnter), this);
    gtk_widget_add_controller(bar_, focus);
}

GtkWindowMenuBar::~GtkWindowMenuBar() = default;

void GtkWindowMenuBar::build() {
    if (built_) {
        return;
    }
    built_ = true;
    for (std::size_t index = 0; index < contents_.size(); ++index) {
        fill(index);
    }
}

void GtkWindowMenuBar::onItemsChanged(GMenuModel*, int position, int removed, int added,
                                      gpointer self) {
    static_cast<GtkWindowMenuBar*>(self)->mirror(position, removed, added);
}

void GtkWindowMenuBar::approach() {
    build();
    if (onApproached) {
        onApproached();
    }
}

void GtkWindowMenuBar::onPointerEnter(GtkEventControllerMotion*, double, double, gpointer self) {
    static_cast<GtkWindowMenuBar*>(self)->approach();
}

void GtkWindowMenuBar::onPressed(GtkGestureClick*, int, double, double, gpointer self) {
    static_cast<GtkWindowMenuBar*>(self)->approach();
}

void GtkWindowMenuBar::onFocusEnter(GtkEventControllerFocus*, gpointer self) {
    static_cast<GtkWindowMenuBar*>(self)->approach();
}

void GtkWindowMenuBar::mirror(int position, int removed, int added) {
    for (int i = 0; i < removed; ++i) {
        g_menu_remove(titles_.get(), position);
    }
    contents_.erase(contents_.begin() + position, contents_.begin() + position + removed);
    for (int i = 0; i < added; ++i) {
        const int at = position + i;
        // The title with its attributes (the mnemonic label), over a menu of our own.
        auto item =
            glib::GObjectRef<GMenuItem>::adopt(g_menu_item_new_from_model(menus_.get(), at));
        auto content = glib::GObjectRef<GMenu>::adopt(g_menu_new());
        g_menu_item_set_link(item.get(), G_MENU_LINK_SUBMENU, G_MENU_MODEL(content.get()));
        contents_.insert(contents_.begin() + at,
                         std::make_unique<Menu>(Menu{std::move(content), {}, {}}));
        if (built_) {
            fill(static_cast<std::size_t>(at));
        }
        g_menu_insert_item(titles_.get(), at, item.get());
    }
}

void GtkWindowMenuBar::fill(std::size_t index) {
    // Called once per menu: for all of them when the bar is first built, then for each new one.
    auto menu = glib::GObjectRef<GMenuModel>::adopt(
        g_menu_model_get_item_link(menus_.get(), static_cast<int>(index), G_MENU_LINK_SUBMENU));
    if (!menu) {
        return;
    }
    Menu& shown = *contents_[index];
    shown.source = std::move(menu);
    shown.following =
        SignalConnection(shown.source.get(), "items-changed", G_CALLBACK(onMenuChanged), &shown);
    copy(shown, 0, 0, g_menu_model_get_n_items(shown.source.get()));
}

void GtkWindowMenuBar::onMenuChanged(GMenuModel*, int position, int removed, int added,
                                     gpointer menu) {
    copy(*static_cast<Menu*>(menu), position, removed, added);
}

void GtkWindowMenuBar::copy(Menu& menu, int position, int removed, int added) {
    for (int i = 0; i < removed; ++i) {
        g_menu_remove(menu.content.get(), position);
    }
    for (int i = 0; i < added; ++i) {
        // Links are kept as links: a section copied here stays the application's own model.
        auto item = glib::GObjectRef<GMenuItem>::adopt(
            g_menu_item_new_from_model(menu.source.get(), position + i));
        g_menu_insert_item(menu.content.get(), position + i, item.get());
    }
}

}  // namespace quorla::gtk
