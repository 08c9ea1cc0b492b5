#pragma once

namespace quorla {

// A position in screen coordinates (pixels, y grows downwards).
struct Point {
    int x = 0;
    int y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

}  // namespace quorla
