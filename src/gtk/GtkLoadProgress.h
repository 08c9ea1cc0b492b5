#pragma once

// How far a slow load has come, drawn over the page rather than taking room from it.

#include <gtk/gtk.h>

#include <optional>

namespace quorla::gtk {

// A thin line along the top of the page, below the header bar, that fills as a load comes
// along and is gone when there is none.
class GtkLoadProgress {
public:
    // Lays the line over the page.
    explicit GtkLoadProgress(GtkOverlay* page);

    GtkWidget* widget() const { return bar_; }
    // Shows how far, out of 1, or hides the line for none.
    void show(std::optional<double> fraction);

private:
    GtkWidget* bar_;
};

}  // namespace quorla::gtk
