#pragma once

namespace quorla {

// A window's size on screen (the whole window, as the user last sized it outside maximised
// and full screen) and the states it can be in on top of it.
struct WindowFrame {
    int width = 0;
    int height = 0;
    bool maximized = false;
    bool fullscreen = false;

    bool operator==(const WindowFrame&) const = default;
};

}  // namespace quorla
