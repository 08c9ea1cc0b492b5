/*
 * Builds a label and a cancel button inside a revealer, and passes a click on the button to the
 * callback of the sign-in being shown. Showing again replaces the text, label and callback; hiding
 * drops the callback.
 */
#include "gtk/GtkSignInBar.h"

#include <utility>

namespace quorla::gtk {

GtkSignInBar::GtkSignInBar()
    : revealer_(gtk_revealer_new()), label_(gtk_label_new(nullptr)), button_(gtk_button_new()) {
    gtk_revealer_set_transition_type(GTK_REVEALER(revealer_),
                                     GTK_REVEALER_TRANSITION_TYPE_SLIDE_DOWN);
    GtkWidget* bar = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
    gtk_widget_add_css_class(bar, "studio-bar");
    gtk_widget_set_hexpand(label_, TRUE);
    gtk_label_set_xalign(GTK_LABEL(label_), 0);
    // A screen reader says what the bar's button cancels.
    gtk_accessible_update_relation(GTK_ACCESSIBLE(button_), GTK_ACCESSIBLE_RELATION_DESCRIBED_BY,
                                   label_, nullptr, -1);
    gtk_box_append(GTK_BOX(bar), label_);
    gtk_box_append(GTK_BOX(bar), button_);
    gtk_revealer_set_child(GTK_REVEALER(revealer_), bar);
    // Connected once for the life of the bar; onCancel looks up the current callback at each
    // click, so showing it again needs no new connection.
    clicked_ = SignalConnection(button_, "clicked", G_CALLBACK(onCancel), this);
}

void GtkSignInBar::showSignInBar(const std::string& message, const std::string& cancelLabel,
                                 std::function<void()> onCancel) {
    gtk_label_set_text(GTK_LABEL(label_), message.c_str());
    gtk_button_set_label(GTK_BUTTON(button_), cancelLabel.c_str());
    onCancel_ = std::move(onCancel);
    gtk_revealer_set_reveal_child(GTK_REVEALER(revealer_), TRUE);
}

void GtkSignInBar::hideSignInBar() {
    // Dropped at once, so a click while the bar is still sliding away does nothing.
    onCancel_ = nullptr;
    gtk_revealer_set_reveal_child(GTK_REVEALER(revealer_), FALSE);
}

// Tells where the bar is heading, not how far the animation has come: true as soon as showing is
// asked for.
bool GtkSignInBar::shown() const {
    return gtk_revealer_get_reveal_child(GTK_REVEALER(revealer_));
}

void GtkSignInBar::onCancel(GtkButton*, gpointer self) {
    auto* bar = static_cast<GtkSignInBar*>(self);
    if (bar->onCancel_) {
        // A copy: the callback hides the bar, which drops the stored one.
        const auto onCancel = bar->onCancel_;
        onCancel();
    }
}

}  // namespace quorla::gtk
