#include "gtk/GtkSwipeGestures.h"

namespace quorla::gtk {

bool GtkSwipeGestures::deviceSeen_ = false;

void GtkSwipeGestures::attach(WebKitWebView* view) {
    if (deviceSeen_) {
        allow(view);
        return;
    }
    // Ahead of the view's own handling, so the gesture that shows the device can already
    // be a swipe. GTK begins a scroll only for devices that scroll by touch (touchpads).
    GtkEventController* scroll =
        gtk_event_controller_scroll_new(GTK_EVENT_CONTROLLER_SCROLL_BOTH_AXES);
    gtk_event_controller_set_propagation_phase(scroll, GTK_PHASE_CAPTURE);
    g_signal_connect(scroll, "scroll-begin", G_CALLBACK(onScrollBegin), view);
    gtk_widget_add_controller(GTK_WIDGET(view), scroll);
    // Touch presses only: pointer events never reach it.
    GtkGesture* touch = gtk_gesture_click_new();
    gtk_gesture_single_set_touch_only(GTK_GESTURE_SINGLE(touch), TRUE);
    gtk_event_controller_set_propagation_phase(GTK_EVENT_CONTROLLER(touch), GTK_PHASE_CAPTURE);
    g_signal_connect(touch, "pressed", G_CALLBACK(onTouch), view);
    gtk_widget_add_controller(GTK_WIDGET(view), GTK_EVENT_CONTROLLER(touch));
}

bool GtkSwipeGestures::deviceSeen() {
    return deviceSeen_;
}

void GtkSwipeGestures::onScrollBegin(GtkEventControllerScroll* controller, gpointer view) {
    allow(WEBKIT_WEB_VIEW(view));
    // Its work is done: no later scroll needs to pass through it.
    gtk_event_controller_set_propagation_phase(GTK_EVENT_CONTROLLER(controller), GTK_PHASE_NONE);
}

void GtkSwipeGestures::onTouch(GtkGestureClick* gesture, int, double, double, gpointer view) {
    allow(WEBKIT_WEB_VIEW(view));
    gtk_event_controller_set_propagation_phase(GTK_EVENT_CONTROLLER(gesture), GTK_PHASE_NONE);
}

void GtkSwipeGestures::allow(WebKitWebView* view) {
    deviceSeen_ = true;
    WebKitSettings* settings = webkit_web_view_get_settings(view);
    if (!webkit_settings_get_enable_back_forward_navigation_gestures(settings)) {
        webkit_settings_set_enable_back_forward_navigation_gestures(settings, TRUE);
    }
}

}  // namespace quorla::gtk
