#pragma once

// Short notices a window shows over its content, as libadwaita's toasts.

#include <adwaita.h>
#include <gtk/gtk.h>

#include <map>
#include <string>

#include "gtk/SignalConnection.h"

namespace quorla::gtk {

// Floats a short notice over the window's content and lets it go by itself after a few
// seconds; knows which notice is on screen.
class GtkNotices {
public:
    // Holds the window's content, over which the notices float.
    explicit GtkNotices(GtkWidget* content);
    GtkNotices(const GtkNotices&) = delete;
    GtkNotices& operator=(const GtkNotices&) = delete;

    GtkWidget* widget() const { return overlay_; }
    // Gives the notice's toast, the overlay's own, for a caller that dismisses it early.
    AdwToast* show(const std::string& text);
    // The notice on screen, empty when there is none.
    const std::string& shown() const { return notice_; }

private:
    static void onDismissed(AdwToast* toast, gpointer self);

    GtkWidget* overlay_;
    std::string notice_;
    // Each toast's, until it goes: the connection holds the toast.
    std::map<AdwToast*, SignalConnection> toasts_;
};

}  // namespace quorla::gtk
