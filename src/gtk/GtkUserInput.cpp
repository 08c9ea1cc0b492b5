/*
 * Sorts the events bound for a web view before the page gets them: a click, tap or typed key is
 * reported to the delegate and passed on, other input goes by unreported, and input under a hold
 * is stopped. The hold flag is read afresh for each event, so a change applies from the next one.
 */
#include "gtk/GtkUserInput.h"

namespace quorla::gtk {
namespace {

// The legacy controller delivers raw events of all types, so one handler can see them. The view
// takes over its reference; the returned pointer is only borrowed.
GtkEventController* captured(WebKitWebView* view) {
    GtkEventController* input = gtk_event_controller_legacy_new();
    gtk_event_controller_set_propagation_phase(input, GTK_PHASE_CAPTURE);
    gtk_widget_add_controller(GTK_WIDGET(view), input);
    return input;
}

}  // namespace

GtkUserInput::GtkUserInput(WebKitWebView* view, PageUIDelegate& ui)
    : ui_(ui), event_(captured(view), "event", G_CALLBACK(onEvent), this) {}

gboolean GtkUserInput::onEvent(GtkEventControllerLegacy*, GdkEvent* event, gpointer self) {
    auto* input = static_cast<GtkUserInput*>(self);
    switch (gdk_event_get_event_type(event)) {
        case GDK_BUTTON_PRESS:
        case GDK_TOUCH_BEGIN:
            // Tested before the delegate is told, so a held press does not count as touching the
            // page.
            if (input->held_) {
                return GDK_EVENT_STOP;
            }
            input->ui_.webViewUserTouchedPage();
            break;
        case GDK_KEY_PRESS:
            if (input->held_) {
                return GDK_EVENT_STOP;
            }
            if (typesInPage(event)) {
                input->ui_.webViewUserTouchedPage();
            }
            break;
        case GDK_BUTTON_RELEASE:
        case GDK_KEY_RELEASE:
        case GDK_TOUCH_UPDATE:
        case GDK_TOUCH_END:
        case GDK_SCROLL:
            return input->held_ ? GDK_EVENT_STOP : GDK_EVENT_PROPAGATE;
        default:
            break;
    }
    return GDK_EVENT_PROPAGATE;  // the page gets every other event as before
}

bool GtkUserInput::typesInPage(GdkEvent* event) {
    constexpr auto commandModifiers =
        GdkModifierType(GDK_CONTROL_MASK | GDK_ALT_MASK | GDK_SUPER_MASK | GDK_META_MASK);
    // Shift is not in the mask: Shift+A counts as typing, Ctrl+A does not.
    if ((gdk_event_get_modifier_state(event) & commandModifiers) != 0 ||
        gdk_key_event_is_modifier(event)) {
        return false;
    }
    const guint key = gdk_key_event_get_keyval(event);
    return key != GDK_KEY_Escape && !(key >= GDK_KEY_F1 && key <= GDK_KEY_F35);
}

}  // namespace quorla::gtk
