#pragma once

// A window's size, state and place on screen, apart from what the window shows.

#include <gtk/gtk.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gtk/SignalConnection.h"
#include "gtk/WindowFrameStore.h"
#include "ports/WindowConfig.h"
#include "values/Point.h"
#include "values/WindowFrame.h"

namespace quorla::gtk {

// Opens a window at the size and state it is given or last had, keeps its size for the
// next window of its name, reports its frame, maximises it, fills the screen with it and
// places it where it is asked to go (X11 only).
class GtkWindowGeometry {
public:
    // Sizes the window, whose header bar is already in place; told once a resize settles.
    GtkWindowGeometry(GtkWindow* window, GtkWidget* headerBar, const WindowConfig& config,
                      const WindowFrameStore& frames, std::function<void()> onSettled);
    // A size still settling is kept now.
    ~GtkWindowGeometry();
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
    // Keeps the size the window closes at; nothing is kept or told after.
    void close();

private:
    static void onSizeChanged(GObject*, GParamSpec*, gpointer self);
    static gboolean onSaveFrame(gpointer self);
    void saveFrame();

    GtkWindow* window_;
    const WindowFrameStore& frames_;
    std::string frameName_;
    std::function<void()> onSettled_;
    std::optional<Point> requestedTopLeft_;
    bool centre_ = true;
    bool closed_ = false;
    guint saveSource_ = 0;
    std::vector<SignalConnection> connections_;
};

}  // namespace quorla::gtk
