#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "values/Color.h"

namespace quorla::e2e {

// A widget as it is drawn now, rendered by its window's renderer, for checking what a user
// can read: which colour fills it, and how far what is drawn over that stands out.
class WidgetPixels {
public:
    // None when the widget has no size or no window to render with yet. At a `scale` of 2 a
    // stem of a glyph covers whole pixels wherever the renderer places it: at 1 an unhinted
    // stem a little wider than a pixel may nowhere be fully inked, and its anti-aliasing
    // would be taken for its colour.
    static std::optional<WidgetPixels> of(GtkWidget* widget, int scale = 1);
    // Saves the widget as drawn now as a PNG picture; false when it cannot be drawn.
    static bool save(GtkWidget* widget, const std::string& path);

    // The colour most of the widget is filled with (see-through pixels left out).
    Color background() const;
    // The strongest contrast against `against` among the pixels of `inner`, a widget inside the
    // rendered one: its text or icon at its clearest.
    double strongestContrast(GtkWidget* inner, const Color& against) const;

private:
    WidgetPixels(GtkWidget* widget, int scale, int width, int height, std::vector<uint8_t> pixels);
    Color at(int x, int y) const;

    GtkWidget* widget_;
    int scale_;
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
};

}  // namespace quorla::e2e
