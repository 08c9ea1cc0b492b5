#pragma once

// A window's size, state and place on screen, apart from what the window shows.

#include <gtk/gtk.h>

#include <functional>
#include <optional>
#include <vector>

#include "gtk/SignalConnection.h"
#include "ports/WindowConfig.h"
#include "values/Point.h"
#include "values/WindowFrame.h"

namespace quorla::gtk {

// Opens a window at the size and state it is given, reports its frame, maximises it, fills the
// screen with it and places it where it is asked to go (X11 only).
class GtkWindowGeometry {
public:
    // Sizes the window, whose header bar is already in place; told of every size it takes.
    GtkWindowGeometry(GtkWindow* window, GtkWidget* headerBar, const WindowConfig& config,
                      std::function<void()> onResized);
    GtkWindowGeometry(const GtkWindowGeometry&) = delete;
    GtkWindowGeometry& operator=(const GtkWindowGeometry&) = delete;

    WindowFrame frame() const;
    std::optional<Point> topLeft() const;
    void setTopLeft(const Point& point);
    // Once the window is realized: where it was asked to go, or centred.
    void placeOnScreen();
    void minimize();
    void toggleMaximized();
    void toggleFullscreen();

private:
    static void onSizeChanged(GObject*, GParamSpec*, gpointer self);

    GtkWindow* window_;
    std::function<void()> onResized_;
    std::optional<Point> requestedTopLeft_;
    bool centre_ = true;
    std::vector<SignalConnection> connections_;
};

}  // namespace quorla::gtk
