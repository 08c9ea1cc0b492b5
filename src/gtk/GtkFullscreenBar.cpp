#include "gtk/GtkFullscreenBar.h"

namespace quorla::gtk {

GtkFullscreenBar::GtkFullscreenBar(GtkWindow* window, GtkWidget* headerBar)
    : window_(window), headerBar_(headerBar), revealer_(gtk_revealer_new()) {
    gtk_revealer_set_transition_type(GTK_REVEALER(revealer_),
                                     GTK_REVEALER_TRANSITION_TYPE_SLIDE_DOWN);
    gtk_widget_set_valign(revealer_, GTK_ALIGN_START);
    // The pointer at the top edge brings the header bar back in full screen.
    GtkEventController* motion = gtk_event_controller_motion_new();
    gtk_event_controller_set_propagation_phase(motion, GTK_PHASE_CAPTURE);
    connections_.emplace_back(motion, "motion", G_CALLBACK(onPointerMotion), this);
    gtk_widget_add_controller(GTK_WIDGET(window_), motion);
    // F10 opens the first menu; in full screen the bar comes into view for it first, as GTK
    // opens only a menu bar that is on screen.
    GtkEventController* menusKey = gtk_shortcut_controller_new();
    gtk_event_controller_set_propagation_phase(menusKey, GTK_PHASE_CAPTURE);
    gtk_shortcut_controller_add_shortcut(
        GTK_SHORTCUT_CONTROLLER(menusKey),
        gtk_shortcut_new(gtk_keyval_trigger_new(GDK_KEY_F10, GdkModifierType{}),
                         gtk_callback_action_new(onMenusShortcut, this, nullptr)));
    gtk_widget_add_controller(GTK_WIDGET(window_), menusKey);
    // The bar that came for the keyboard goes when the keyboard leaves it.
    GtkEventController* barFocus = gtk_event_controller_focus_new();
    connections_.emplace_back(barFocus, "leave", G_CALLBACK(onHeaderBarFocusLeft), this);
    gtk_widget_add_controller(headerBar_, barFocus);
}

// GTK hides a window's title bar while it fills the screen: the header bar moves over the
// page, hidden until the pointer comes to the top edge, and back when the window returns.
// The title bar is swapped for a stand-in rather than removed: a realized window that loses
// or gains a title bar is unrealized by GTK.
void GtkFullscreenBar::place(bool fullscreen) {
    const auto bar = glib::GObjectRef<GtkWidget>::ref(headerBar_);
    const bool inTitlebar = gtk_window_get_titlebar(window_) == headerBar_;
    if (fullscreen && inTitlebar) {
        if (!titlebarStandIn_) {
            titlebarStandIn_ =
                glib::GObjectRef<GtkWidget>::refSink(gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0));
        }
        gtk_window_set_titlebar(window_, titlebarStandIn_.get());
        gtk_revealer_set_child(GTK_REVEALER(revealer_), headerBar_);
        gtk_revealer_set_reveal_child(GTK_REVEALER(revealer_), FALSE);
    } else if (!fullscreen && !inTitlebar) {
        gtk_revealer_set_child(GTK_REVEALER(revealer_), nullptr);
        gtk_window_set_titlebar(window_, headerBar_);
    }
}

bool GtkFullscreenBar::revealed() const {
    return gtk_revealer_get_child(GTK_REVEALER(revealer_)) == headerBar_ &&
           gtk_revealer_get_reveal_child(GTK_REVEALER(revealer_));
}

void GtkFullscreenBar::onPointerMotion(GtkEventControllerMotion*, double, double y, gpointer self) {
    auto* bar = static_cast<GtkFullscreenBar*>(self);
    if (gtk_revealer_get_child(GTK_REVEALER(bar->revealer_)) == nullptr) {
        return;
    }
    // Shown at the very top; kept while the pointer is over the bar itself. The bar's own
    // height, not its allocation: while it slides in it has none yet.
    int barHeight = 0;
    gtk_widget_measure(bar->headerBar_, GTK_ORIENTATION_VERTICAL, -1, nullptr, &barHeight, nullptr,
                       nullptr);
    const bool revealed = gtk_revealer_get_reveal_child(GTK_REVEALER(bar->revealer_));
    bar->pointerOverBar_ = y <= barHeight;
    // A bar the keyboard is in (F10 brought it) stays while the keyboard is there.
    GtkWidget* focus = gtk_window_get_focus(bar->window_);
    const bool keyboardInBar = focus != nullptr && (focus == bar->headerBar_ ||
                                                    gtk_widget_is_ancestor(focus, bar->headerBar_));
    const bool wanted = y <= 2 || (revealed && (bar->pointerOverBar_ || keyboardInBar));
    if (wanted != revealed) {
        gtk_revealer_set_reveal_child(GTK_REVEALER(bar->revealer_), wanted);
    }
}

gboolean GtkFullscreenBar::onMenusShortcut(GtkWidget*, GVariant*, gpointer self) {
    auto* bar = static_cast<GtkFullscreenBar*>(self);
    if (gtk_revealer_get_child(GTK_REVEALER(bar->revealer_)) != nullptr) {
        // At once, without sliding: the bar must be on screen before GTK looks for it.
        GtkRevealer* revealer = GTK_REVEALER(bar->revealer_);
        const GtkRevealerTransitionType sliding = gtk_revealer_get_transition_type(revealer);
        gtk_revealer_set_transition_type(revealer, GTK_REVEALER_TRANSITION_TYPE_NONE);
        gtk_revealer_set_reveal_child(revealer, TRUE);
        gtk_revealer_set_transition_type(revealer, sliding);
    }
    return FALSE;  // GTK's own F10 opens the menu
}

void GtkFullscreenBar::onHeaderBarFocusLeft(GtkEventControllerFocus*, gpointer self) {
    auto* bar = static_cast<GtkFullscreenBar*>(self);
    if (gtk_revealer_get_child(GTK_REVEALER(bar->revealer_)) != nullptr && !bar->pointerOverBar_) {
        gtk_revealer_set_reveal_child(GTK_REVEALER(bar->revealer_), FALSE);
    }
}

}  // namespace quorla::gtk
