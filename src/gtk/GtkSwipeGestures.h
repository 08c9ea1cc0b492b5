#pragma once

#include <webkit/webkit.h>

namespace quorla::gtk {

// Back and forward swipes over the page. While they are on, the engine keeps a snapshot of
// the whole view for every page left behind, for the swipe to show — some 2.5 MiB each at
// a usual window size, up to 400 MiB for the application — so they are turned on only once
// a touchpad or touchscreen has been used: with a mouse alone nobody can swipe.
class GtkSwipeGestures final {
public:
    // Watches the view for a touchpad or touchscreen; from the first one seen, this view
    // and every view attached after it allow swipes.
    static void attach(WebKitWebView* view);
    // Whether a touchpad or touchscreen has been seen in this process.
    static bool deviceSeen();

private:
    static void onScrollBegin(GtkEventControllerScroll*, gpointer view);
    static void onTouch(GtkGestureClick* gesture, int presses, double x, double y, gpointer view);
    static void allow(WebKitWebView* view);

    static bool deviceSeen_;
};

}  // namespace quorla::gtk
