#pragma once

#include "values/Color.h"

// Contrast between colours as WCAG 2 measures it, and the text colour that reads on a
// background the page chose.
namespace quorla::Contrast {

// Text needs 4.5:1 against its background, icons and other graphics 3:1.
inline constexpr double forText = 4.5;
inline constexpr double forIcons = 3.0;

// Relative luminance of an opaque sRGB colour, 0 (black) to 1 (white).
double luminance(const Color& color);
// From 1:1 (the same) to 21:1 (black on white).
double ratio(const Color& a, const Color& b);
// For text and icons on the background (taken as opaque): the desktop's light or dark text,
// whichever reads better, or pure white or black where neither reaches 4.5:1. One of those
// two always does.
Color readableOn(const Color& background);

}  // namespace quorla::Contrast
