/*
 * Sets a window's opening size and state, then reports and changes them through GTK, while
 * position goes through X11Placement. The constructor settles the size before it starts listening
 * for changes. A position asked for before the window is realized is kept, and placeOnScreen()
 * applies it once there is a surface to move.
 */
#include "gtk/GtkWindowGeometry.h"

#include <algorithm>
#include <utility>

#include "gtk/X11Placement.h"

namespace quorla::gtk {

GtkWindowGeometry::GtkWindowGeometry(GtkWindow* window, GtkWidget* headerBar,
                                     const WindowConfig& config, std::function<void()> onResized)
    : window_(window), onResized_(std::move(onResized)), centre_(config.centred) {
    gtk_widget_set_size_request(GTK_WIDGET(window_), config.minWidth, config.minHeight);
    // The configured size is the page's area; GTK sizes the whole window, header bar
    // included.
    int headerHeight = 0;
    // Takes the natural height of the bar at the configured width: a page 700 high under a bar of
    // 46 gives a window of 746.
    gtk_widget_measure(headerBar, GTK_ORIENTATION_VERTICAL, config.width, nullptr, &headerHeight,
                       nullptr, nullptr);
    int width = config.width;
    int height = config.height + headerHeight;
    bool maximized = false;
    bool fullscreen = false;
    if (config.frame) {
        // A saved frame already counts the header bar, so nothing is added to it. One without a
        // positive width and height leaves the configured size, yet its maximized and fullscreen
        // states still apply.
        if (config.frame->width > 0 && config.frame->height > 0) {
            width = std::max(config.frame->width, config.minWidth);
            height = std::max(config.frame->height, config.minHeight);
        }
        maximized = config.frame->maximized;
        fullscreen = config.frame->fullscreen;
    }
    // Set even for a window that opens maximized, as this is the size it goes back to.
    gtk_window_set_default_size(window_, width, height);
    if (maximized) {
        gtk_window_maximize(window_);
    }
    if (fullscreen) {
        gtk_window_fullscreen(window_);
    }
    // Connected last, so the sizing above does not call onResized_.
    for (const char* property :
         {"notify::default-width", "notify::default-height", "notify::maximized"}) {
        connections_.emplace_back(window_, property, G_CALLBACK(onSizeChanged), this);
    }
}

WindowFrame GtkWindowGeometry::frame() const {
    WindowFrame frame;
    // GTK keeps the default size up to date as the user resizes, but not while maximized or
    // fullscreen, so the frame holds the size to restore.
    gtk_window_get_default_size(window_, &frame.width, &frame.height);
    frame.maximized = gtk_window_is_maximized(window_);
    frame.fullscreen = gtk_window_is_fullscreen(window_);
    return frame;
}

std::optional<Point> GtkWindowGeometry::topLeft() const {
    // Before realization there is no surface to ask, so the answer is the position last requested,
    // if any.
    if (gtk_widget_get_realized(GTK_WIDGET(window_))) {
        return X11Placement::topLeft(window_);
    }
    if (!X11Placement::available(window_)) {
        return std::nullopt;
    }
    return requestedTopLeft_;
}

void GtkWindowGeometry::setTopLeft(const Point& point) {
    requestedTopLeft_ = point;
    // An explicit position rules out centring, even when it comes before placeOnScreen().
    centre_ = false;
    if (gtk_widget_get_realized(GTK_WIDGET(window_))) {
        X11Placement::move(window_, point);
    }
}

void GtkWindowGeometry::placeOnScreen() {
    if (requestedTopLeft_) {
        X11Placement::move(window_, *requestedTopLeft_);
    } else if (centre_ && X11Placement::available(window_)) {
        int width = 0;
        int height = 0;
        gtk_window_get_default_size(window_, &width, &height);
        X11Placement::centre(window_, width, height);
    }
}

void GtkWindowGeometry::minimize() {
    gtk_window_minimize(window_);
}

void GtkWindowGeometry::toggleMaximized() {
    if (gtk_window_is_maximized(window_)) {
        gtk_window_unmaximize(window_);
    } else {
        gtk_window_maximize(window_);
    }
}

void GtkWindowGeometry::toggleFullscreen() {
    if (gtk_window_is_fullscreen(window_)) {
        gtk_window_unfullscreen(window_);
    } else {
        gtk_window_fullscreen(window_);
    }
}

void GtkWindowGeometry::onSizeChanged(GObject*, GParamSpec*, gpointer self) {
    auto* geometry = static_cast<GtkWindowGeometry*>(self);
    // Every size of a resize is told: the session keeps them at most once a second.
    if (geometry->onResized_) {
        geometry->onResized_();
    }
}

}  // namespace quorla::gtk
