#pragma once

// The header bar takes its page's colour; this keeps that colour and what reads on it.

#include <gtk/gtk.h>

#include <string>

#include "glib/GObjectRef.h"
#include "values/Color.h"

namespace quorla::gtk {

// Paints one window's header bar and background in a colour, with the bar's text, menus
// and window controls in black or white, whichever reads on it, through a style sheet of
// the window's own.
class GtkHeaderBarColors {
public:
    // The window is told apart from the others by a style class named after its number.
    GtkHeaderBarColors(GtkWidget* window, int number);
    ~GtkHeaderBarColors();
    GtkHeaderBarColors(const GtkHeaderBarColors&) = delete;
    GtkHeaderBarColors& operator=(const GtkHeaderBarColors&) = delete;

    void paint(const Color& color);
    const Color& color() const { return color_; }

private:
    GtkWidget* window_;
    std::string cssClass_;
    glib::GObjectRef<GtkCssProvider> css_;
    Color color_;
};

}  // namespace quorla::gtk
