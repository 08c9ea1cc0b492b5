/*
 * Remembers the latest press in the content, so that a later beginMove() can hand it to the window
 * system, which carries out the drag itself. The gesture only records; nothing moves until
 * beginMove() is called.
 */
#include "gtk/GtkWindowMover.h"

namespace quorla::gtk {

GtkWindowMover::GtkWindowMover(GtkWindow* window, GtkWidget* content) : window_(window) {
    GtkGesture* presses = gtk_gesture_click_new();
    // Button 0 listens to every button; the default is the primary one alone.
    gtk_gesture_single_set_button(GTK_GESTURE_SINGLE(presses), 0);
    // In the capture phase the press arrives here before the content can claim it.
    gtk_event_controller_set_propagation_phase(GTK_EVENT_CONTROLLER(presses), GTK_PHASE_CAPTURE);
    pressed_ = SignalConnection(presses, "pressed", G_CALLBACK(onContentPressed), this);
    gtk_widget_add_controller(content, GTK_EVENT_CONTROLLER(presses));
}

void GtkWindowMover::onContentPressed(GtkGestureClick* gesture, int, double x, double y,
                                      gpointer self) {
    auto* mover = static_cast<GtkWindowMover*>(self);
    GtkWidget* content = gtk_event_controller_get_widget(GTK_EVENT_CONTROLLER(gesture));
    GtkNative* native = gtk_widget_get_native(content);
    if (native == nullptr) {
        return;
    }
    graphene_point_t inNative{};
    const graphene_point_t at{static_cast<float>(x), static_cast<float>(y)};
    // A press that cannot be converted leaves the previous one in place.
    if (!gtk_widget_compute_point(content, GTK_WIDGET(native), &at, &inNative)) {
        return;
    }
    // A move starts from the press in the surface's coordinates.
    double surfaceX = 0;
    double surfaceY = 0;
    // The widget's origin can lie inside the surface, past the shadow: with an offset of 24, a
    // press at 100 is stored as 124.
    gtk_native_get_surface_transform(native, &surfaceX, &surfaceY);
    mover->lastPress_ =
        Press{static_cast<int>(gtk_gesture_single_get_current_button(GTK_GESTURE_SINGLE(gesture))),
              inNative.x + surfaceX, inNative.y + surfaceY,
              gtk_event_controller_get_current_event_time(GTK_EVENT_CONTROLLER(gesture))};
}

void GtkWindowMover::beginMove() {
    GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window_));
    GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(GTK_WIDGET(window_)));
    GdkDevice* pointer = seat != nullptr ? gdk_seat_get_pointer(seat) : nullptr;
    // An unrealized window has no surface yet, and a seat may have no pointer.
    if (!lastPress_ || surface == nullptr || pointer == nullptr || !GDK_IS_TOPLEVEL(surface)) {
        return;
    }
    gdk_toplevel_begin_move(GDK_TOPLEVEL(surface), pointer, lastPress_->button, lastPress_->x,
                            lastPress_->y, lastPress_->time);
}

}  // namespace quorla::gtk
