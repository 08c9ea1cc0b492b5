#pragma once

// Full screen takes the title bar away; this keeps the header bar, and the menus in it,
// within reach over the page.

#include <gtk/gtk.h>

#include <vector>

#include "glib/GObjectRef.h"
#include "gtk/SignalConnection.h"

namespace quorla::gtk {

// While the window fills the screen its header bar waits over the top of the page and
// slides in while the pointer is at the top edge, or for F10; a stand-in takes the title
// bar's place meanwhile.
class GtkFullscreenBar {
public:
    GtkFullscreenBar(GtkWindow* window, GtkWidget* headerBar);
    GtkFullscreenBar(const GtkFullscreenBar&) = delete;
    GtkFullscreenBar& operator=(const GtkFullscreenBar&) = delete;

    // What goes over the page, at its top.
    GtkWidget* widget() const { return revealer_; }
    // Moves the header bar over the page as the window fills the screen, and back into the
    // title bar when it returns.
    void place(bool fullscreen);
    // Whether the header bar shows while the window fills the screen.
    bool revealed() const;

private:
    static void onPointerMotion(GtkEventControllerMotion*, double x, double y, gpointer self);
    static gboolean onMenusShortcut(GtkWidget*, GVariant*, gpointer self);
    static void onHeaderBarFocusLeft(GtkEventControllerFocus*, gpointer self);

    GtkWindow* window_;
    GtkWidget* headerBar_;
    GtkWidget* revealer_;
    // Whether the pointer was last seen over the header bar, in full screen.
    bool pointerOverBar_ = false;
    // What stands in the title bar's place while the header bar waits over the page.
    glib::GObjectRef<GtkWidget> titlebarStandIn_;
    std::vector<SignalConnection> connections_;
};

}  // namespace quorla::gtk
