/*
 * Keeps one progress bar laid over the page, hidden until show is given a fraction.
 */
#include "gtk/GtkLoadProgress.h"

namespace quorla::gtk {

GtkLoadProgress::GtkLoadProgress(GtkOverlay* page) : bar_(gtk_progress_bar_new()) {
    gtk_widget_add_css_class(bar_, "osd");
    gtk_widget_set_valign(bar_, GTK_ALIGN_START);
    // Clicks along the top edge go through to the page beneath.
    gtk_widget_set_can_target(bar_, FALSE);
    gtk_widget_set_visible(bar_, FALSE);
    gtk_accessible_update_property(GTK_ACCESSIBLE(bar_), GTK_ACCESSIBLE_PROPERTY_LABEL, "Loading",
                                   -1);
    gtk_overlay_add_overlay(page, bar_);
}

void GtkLoadProgress::show(std::optional<double> fraction) {
    // Zero is still a value: 0.0 shows an empty bar, and only nullopt hides it.
    gtk_widget_set_visible(bar_, fraction.has_value());
    if (fraction) {
        gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(bar_), *fraction);
    }
}

}  // namespace quorla::gtk
