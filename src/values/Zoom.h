#pragma once

#include <algorithm>
#include <cmath>

namespace quorla {

// How far a page can be magnified, and the steps Zoom In and Zoom Out take: the same limits
// hold for the menu commands and for a zoom brought back from the last run.
struct Zoom {
    static constexpr double step = 0.1;
    static constexpr double min = 0.5;
    static constexpr double max = 3.0;
    static constexpr double actualSize = 1.0;

    static double in(double level) { return std::min(level + step, max); }
    static double out(double level) { return std::max(level - step, min); }
    // Any number, as a level a page can have: what is not a number is actual size.
    static double clamped(double level) {
        return std::isfinite(level) ? std::clamp(level, min, max) : actualSize;
    }
};

}  // namespace quorla
