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
    GtkEventController* touch = gtk_event_controller_legacy_new();
    gtk_event_controller_set_propagation_phase(touch, GTK_PHASE_CAPTURE);
    g_signal_connect(touch, "event", G_CALLBACK(onEvent), view);
    gtk_widget_add_controller(GTK_WIDGET(view), touch);
}

bool GtkSwipeGestures::deviceSeen() {
    return deviceSeen_;
}

void GtkSwipeGestures::onScrollBegin(GtkEventControllerScroll*, gpointer view) {
    allow(WEBKIT_WEB_VIEW(view));
}

gboolean GtkSwipeGestures::onEvent(GtkEventControllerLegacy*, GdkEvent* event, gpointer view) {
    if (gdk_event_get_event_type(event) == GDK_TOUCH_BEGIN) {
        allow(WEBKIT_WEB_VIEW(view));
    }
    return GDK_EVENT_PROPAGATE;
}

void GtkSwipeGestures::allow(WebKitWebView* view) {
    deviceSeen_ = true;
    WebKitSettings* settings = webkit_web_view_get_settings(view);
    if (!webkit_settings_get_enable_back_forward_navigation_gestures(settings)) {
        webkit_settings_set_enable_back_forward_navigation_gestures(settings, TRUE);
    }
}

}  // namespace quorla::gtk
