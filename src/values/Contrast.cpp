/*
 * Linearises the colour channels, weighs them into a luminance and compares two luminances as a
 * ratio, on which the choice of text colour rests.
 */
#include "values/Contrast.h"

#include <algorithm>
#include <cmath>

namespace quorla::Contrast {
namespace {

double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// The light and dark text of the desktop's own style.
constexpr Color lightText{1, 1, 1, 1};
constexpr Color darkText{0x1e / 255.0, 0x1e / 255.0, 0x1e / 255.0, 1};

}  // namespace

double luminance(const Color& color) {
    return 0.2126 * linear(color.red) + 0.7152 * linear(color.green) + 0.0722 * linear(color.blue);
}

// Sorting the luminances makes the order of the arguments irrelevant.
double ratio(const Color& a, const Color& b) {
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

Color readableOn(const Color& background) {
    const Color opaque{background.red, background.green, background.blue, 1};
    const bool darkBackground = ratio(opaque, lightText) >= ratio(opaque, darkText);
    const Color preferred = darkBackground ? lightText : darkText;
    if (ratio(opaque, preferred) >= forText) {
        return preferred;
    }
    // The ratios of white and black to one background multiply to 1.05 / 0.05 = 21, so the better
    // one is at least √21, about 4.58, just above forText.
    const Color black{0, 0, 0, 1};
    return ratio(opaque, lightText) >= ratio(opaque, black) ? lightText : black;
}

}  // namespace quorla::Contrast
