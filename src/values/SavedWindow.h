#pragma once

#include <string>

#include "values/WindowFrame.h"

namespace quorla {

// One window as it is kept between runs: the site page it shows, its frame and its zoom.
struct SavedWindow {
    std::string url;
    WindowFrame frame;
    double zoom = 1.0;

    bool operator==(const SavedWindow&) const = default;
};

}  // namespace quorla
