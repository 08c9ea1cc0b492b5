#include "gtk/GtkUserInput.h"

namespace quorla::gtk {

void GtkUserInput::attach(WebKitWebView* view, PageUIDelegate& ui) {
    GtkEventController* input = gtk_event_controller_legacy_new();
    gtk_event_controller_set_propagation_phase(input, GTK_PHASE_CAPTURE);
    g_signal_connect(input, "event", G_CALLBACK(onEvent), &ui);
    gtk_widget_add_controller(GTK_WIDGET(view), input);
}

gboolean GtkUserInput::onEvent(GtkEventControllerLegacy*, GdkEvent* event, gpointer ui) {
    switch (gdk_event_get_event_type(event)) {
        case GDK_BUTTON_PRESS:
        case GDK_TOUCH_BEGIN:
            static_cast<PageUIDelegate*>(ui)->webViewUserTouchedPage();
            break;
        case GDK_KEY_PRESS:
            if (typesInPage(event)) {
                static_cast<PageUIDelegate*>(ui)->webViewUserTouchedPage();
            }
            break;
        default:
            break;
    }
    return GDK_EVENT_PROPAGATE;  // the page gets every event as before
}

bool GtkUserInput::typesInPage(GdkEvent* event) {
    constexpr auto commandModifiers =
        GdkModifierType(GDK_CONTROL_MASK | GDK_ALT_MASK | GDK_SUPER_MASK | GDK_META_MASK);
    if ((gdk_event_get_modifier_state(event) & commandModifiers) != 0 ||
        gdk_key_event_is_modifier(event)) {
        return false;
    }
    const guint key = gdk_key_event_get_keyval(event);
    return key != GDK_KEY_Escape && !(key >= GDK_KEY_F1 && key <= GDK_KEY_F35);
}

}  // namespace quorla::gtk
