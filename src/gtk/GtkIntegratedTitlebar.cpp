#include "gtk/GtkIntegratedTitlebar.h"

namespace quorla::gtk {

GtkIntegratedTitlebar::GtkIntegratedTitlebar(GtkOverlay* page)
    : menus_(gtk_menu_button_new()), controls_(gtk_window_controls_new(GTK_PACK_END)) {
    // One compact button holds the menus, so little of the page's title bar is covered.
    gtk_menu_button_set_icon_name(GTK_MENU_BUTTON(menus_), "open-menu-symbolic");
    gtk_menu_button_set_has_frame(GTK_MENU_BUTTON(menus_), FALSE);
    gtk_widget_set_tooltip_text(menus_, "Menu");
    gtk_accessible_update_property(GTK_ACCESSIBLE(menus_), GTK_ACCESSIBLE_PROPERTY_LABEL, "Menu",
                                   -1);
    gtk_widget_set_halign(menus_, GTK_ALIGN_START);
    gtk_widget_set_valign(menus_, GTK_ALIGN_START);
    gtk_widget_set_margin_start(menus_, 6);
    gtk_widget_set_margin_top(menus_, 4);
    gtk_widget_set_visible(menus_, FALSE);
    gtk_widget_add_css_class(menus_, "studio-floating");
    gtk_overlay_add_overlay(page, menus_);
    gtk_widget_set_halign(controls_, GTK_ALIGN_END);
    gtk_widget_set_valign(controls_, GTK_ALIGN_START);
    gtk_widget_set_margin_end(controls_, 6);
    gtk_widget_set_margin_top(controls_, 4);
    gtk_widget_set_visible(controls_, FALSE);
    gtk_widget_add_css_class(controls_, "studio-floating");
    gtk_overlay_add_overlay(page, controls_);
}

void GtkIntegratedTitlebar::show(GMenuModel* menus) {
    setShown(true, menus);
}

void GtkIntegratedTitlebar::hide() {
    setShown(false, nullptr);
}

void GtkIntegratedTitlebar::setShown(bool shown, GMenuModel* menus) {
    gtk_widget_set_visible(menus_, shown);
    // The button's popover holds every menu as a page of its own: it is built only while
    // the button shows, as it costs memory, and its pages are named by menu title, so a
    // page menu titled like one of the studio's would collide with it in every window.
    gtk_menu_button_set_menu_model(GTK_MENU_BUTTON(menus_), menus);
    gtk_widget_set_visible(controls_, shown);
}

}  // namespace quorla::gtk
