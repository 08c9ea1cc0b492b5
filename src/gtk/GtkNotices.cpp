#include "gtk/GtkNotices.h"

#include <adwaita.h>

namespace quorla::gtk {

GtkNotices::GtkNotices(GtkWidget* content) : overlay_(adw_toast_overlay_new()) {
    adw_toast_overlay_set_child(ADW_TOAST_OVERLAY(overlay_), content);
}

void GtkNotices::show(const std::string& text) {
    notice_ = text;
    AdwToast* toast = adw_toast_new(text.c_str());
    adw_toast_set_timeout(toast, 3);
    connections_.emplace_back(toast, "dismissed", G_CALLBACK(+[](AdwToast*, gpointer self) {
                                  static_cast<GtkNotices*>(self)->notice_.clear();
                              }),
                              this);
    adw_toast_overlay_add_toast(ADW_TOAST_OVERLAY(overlay_), toast);
}

}  // namespace quorla::gtk
