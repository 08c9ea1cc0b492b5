#pragma once

#include <optional>
#include <string>

#include "values/Color.h"
#include "values/WindowFrame.h"

namespace quorla {

// How a studio window opens: its size, its smallest size, its title and colour, and where.
struct WindowConfig {
    int width = 0;
    int height = 0;
    int minWidth = 0;
    int minHeight = 0;
    std::string title;
    Color background;
    // Centred on screen unless given a position before it is shown.
    bool centred = true;
    // A frame brought back from the last run, or the one the user last gave a window; it
    // takes the place of the size above.
    std::optional<WindowFrame> frame;
};

}  // namespace quorla
