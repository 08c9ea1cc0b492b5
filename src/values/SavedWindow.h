#pragma once

#include <string>

#include "values/WindowFrame.h"

namespace quorla {

// One window as it is kept between runs: the site page it shows, its frame, its zoom and its
// back/forward list.
struct SavedWindow {
    std::string url;
    WindowFrame frame;
    double zoom = 1.0;
    // The back/forward list in the engine's own serialised form; empty when none is kept.
    std::string history;

    bool operator==(const SavedWindow&) const = default;
};

}  // namespace quorla
