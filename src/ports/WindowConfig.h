#pragma once

#include <optional>
#include <string>

#include "values/Color.h"
#include "values/WindowFrame.h"

namespace quorla {

struct WindowConfig {
    int width = 0;
    int height = 0;
    int minWidth = 0;
    int minHeight = 0;
    std::string title;
    Color background;
    // Centred on screen unless given a position before it is shown.
    bool centred = true;
    // Windows sharing a name restore the size that the last of them was given.
    std::string frameAutosaveName;
    // A frame brought back from the last run; it takes the place of the size above and of
    // the one saved under the name.
    std::optional<WindowFrame> frame;
};

}  // namespace quorla
