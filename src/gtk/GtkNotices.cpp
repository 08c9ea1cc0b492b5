#include "gtk/GtkNotices.h"

namespace quorla::gtk {

GtkNotices::GtkNotices(GtkWidget* content) : overlay_(adw_toast_overlay_new()) {
    adw_toast_overlay_set_child(ADW_TOAST_OVERLAY(overlay_), content);
}

AdwToast* GtkNotices::show(const std::string& text) {
    notice_ = text;
    AdwToast* toast = adw_toast_new(text.c_str());
    adw_toast_set_timeout(toast, 3);
    toasts_.emplace(toast, SignalConnection(toast, "dismissed", G_CALLBACK(onDismissed), this));
    adw_toast_overlay_add_toast(ADW_TOAST_OVERLAY(overlay_), toast);
    return toast;
}

void GtkNotices::onDismissed(AdwToast* toast, gpointer self) {
    auto* notices = static_cast<GtkNotices*>(self);
    notices->notice_.clear();
    // Let go of now, not with the window; the overlay still holds the toast while it slides
    // away.
    notices->toasts_.erase(toast);
}

}  // namespace quorla::gtk
