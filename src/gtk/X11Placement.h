#pragma once

#include <gtk/gtk.h>

#include <optional>

#include "values/Point.h"

// Window positions are only available on X11: GTK 4 leaves placement to the windowing
// system, and Wayland never tells applications where their windows are. Kept apart
// because the X11 headers define macros that clash with ordinary C++ names.
namespace quorla::gtk::X11Placement {

bool available(GtkWindow* window);
// The window's top-left corner on the root window, once it has an X window.
std::optional<Point> topLeft(GtkWindow* window);
// Moves a realized window; the position also goes into its size hints so that a
// window manager keeps it.
void move(GtkWindow* window, const Point& point);
// Centres a realized window of the given size on the monitor it is on (or the first).
void centre(GtkWindow* window, int width, int height);

}  // namespace quorla::gtk::X11Placement
