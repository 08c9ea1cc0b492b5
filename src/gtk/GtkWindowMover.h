#pragma once

// A page that draws its own title bar moves the window from a press in the page.

#include <gtk/gtk.h>

#include <optional>

#include "gtk/SignalConnection.h"

namespace quorla::gtk {

// Sees every press in the page before the page does, so a window move the page asks for
// starts where the user pressed.
class GtkWindowMover {
public:
    // Watches the presses in the content of the window.
    GtkWindowMover(GtkWindow* window, GtkWidget* content);
    GtkWindowMover(const GtkWindowMover&) = delete;
    GtkWindowMover& operator=(const GtkWindowMover&) = delete;

    // Starts a move from the last press; none before one.
    void beginMove();
    // The button of the last press in the page a move would start from; none before one.
    std::optional<int> lastPressButton() const {
        return lastPress_ ? std::optional<int>(lastPress_->button) : std::nullopt;
    }

private:
    static void onContentPressed(GtkGestureClick* gesture, int count, double x, double y,
                                 gpointer self);

    GtkWindow* window_;
    // The last mouse button press in the page, in the window surface's coordinates.
    struct Press {
        int button = 1;
        double x = 0;
        double y = 0;
        guint32 time = 0;
    };
    std::optional<Press> lastPress_;
    SignalConnection pressed_;
};

}  // namespace quorla::gtk
