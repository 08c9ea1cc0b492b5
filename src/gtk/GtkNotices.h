#pragma once

// Short notices a window shows over its content, as libadwaita's toasts.

#include <gtk/gtk.h>

#include <string>
#include <vector>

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
    void show(const std::string& text);
    // The notice on screen, empty when there is none.
    const std::string& shown() const { return notice_; }

private:
    GtkWidget* overlay_;
    std::string notice_;
    std::vector<SignalConnection> connections_;
};

}  // namespace quorla::gtk
