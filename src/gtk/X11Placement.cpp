/*
 * Reads and sets window positions through Xlib, in one of two builds chosen by the GTK version. In
 * the first, nothing is available and moves do nothing. In the second, topLeft and move check that
 * the display is X11 and that the window already has an X window, and otherwise quietly give up;
 * centre works out a position and leaves the rest to move.
 */
#include "gtk/X11Placement.h"

#include <gdk/x11/gdkx.h>

#include <algorithm>

#include "glib/GObjectRef.h"

namespace quorla::gtk::X11Placement {

// GTK 4.18 deprecates every call into its X11 backend, so from there on the window manager
// places windows on X11 too, as the compositor does on Wayland.
#if GTK_CHECK_VERSION(4, 17, 0)

bool available(GtkWindow*) {
    return false;
}

std::optional<Point> topLeft(GtkWindow*) {
    return std::nullopt;
}

void move(GtkWindow*, const Point&) {}

void centre(GtkWindow*, int, int) {}

#else

namespace {

// Returns 0, which is no valid X window, before the window is realized or when its surface is not
// an X11 one. Callers must check for it.
Window xWindow(GtkWindow* window) {
    GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window));
    if (surface == nullptr || !GDK_IS_X11_SURFACE(surface)) {
        return 0;
    }
    return gdk_x11_surface_get_xid(surface);
}

Display* xDisplay(GtkWindow* window) {
    return gdk_x11_display_get_xdisplay(gtk_widget_get_display(GTK_WIDGET(window)));
}

}  // namespace

bool available(GtkWindow* window) {
    return GDK_IS_X11_DISPLAY(gtk_widget_get_display(GTK_WIDGET(window)));
}

std::optional<Point> topLeft(GtkWindow* window) {
    if (!available(window)) {
        return std::nullopt;
    }
    const Window xid = xWindow(window);
    if (xid == 0) {
        return std::nullopt;
    }
    Display* display = xDisplay(window);
    int x = 0;
    int y = 0;
    Window child = 0;
    // Translates the window's own origin (0, 0) into root coordinates, since a window manager may
    // have put it inside a frame window, where its position is relative to that frame.
    if (!XTranslateCoordinates(display, xid, DefaultRootWindow(display), 0, 0, &x, &y, &child)) {
        return std::nullopt;
    }
    return Point{x, y};
}

void move(GtkWindow* window, const Point& point) {
    if (!available(window)) {
        return;
    }
    const Window xid = xWindow(window);
    if (xid == 0) {
        return;
    }
    Display* display = xDisplay(window);
    XSizeHints* hints = XAllocSizeHints();
    long supplied = 0;
    // The present hints are read first because setting them replaces the whole property; size
    // limits already there would otherwise be lost.
    XGetWMNormalHints(display, xid, hints, &supplied);
    hints->flags |= USPosition | PPosition;
    hints->x = point.x;
    hints->y = point.y;
    XSetWMNormalHints(display, xid, hints);
    XFree(hints);
    XMoveWindow(display, xid, point.x, point.y);
}

void centre(GtkWindow* window, int width, int height) {
    GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window));
    GListModel* monitors = gdk_display_get_monitors(display);
    if (g_list_model_get_n_items(monitors) == 0) {
        return;
    }
    const auto monitor =
        glib::GObjectRef<GdkMonitor>::adopt(GDK_MONITOR(g_list_model_get_item(monitors, 0)));
    GdkRectangle area{};
    gdk_monitor_get_geometry(monitor.get(), &area);
    // On a monitor at x 1920 and 1920 wide, a window 1280 wide goes to 1920 + 320 = 2240. One
    // larger than the monitor would give a negative offset, so it starts at the monitor's edge
    // instead.
    move(window, Point{area.x + std::max(0, (area.width - width) / 2),
                       area.y + std::max(0, (area.height - height) / 2)});
}

#endif

}  // namespace quorla::gtk::X11Placement
