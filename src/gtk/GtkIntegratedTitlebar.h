#pragma once

// What a window keeps of its title bar while its page draws one of its own.

#include <gtk/gtk.h>

namespace quorla::gtk {

// One compact button with the menus and the window controls, floating over the page's top
// corners, where a page drawing its own title bar leaves room for them.
class GtkIntegratedTitlebar {
public:
    // Lays both over the page, hidden.
    explicit GtkIntegratedTitlebar(GtkOverlay* page);

    GtkWidget* controls() const { return controls_; }
    // Shows both, the button holding these menus.
    void show(GMenuModel* menus);
    void hide();

private:
    void setShown(bool shown, GMenuModel* menus);

    GtkWidget* menus_;
    GtkWidget* controls_;
};

}  // namespace quorla::gtk
