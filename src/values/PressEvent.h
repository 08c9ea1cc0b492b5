#pragma once

#include <cstdint>

namespace quorla {

// A mouse button going down in a web view, in its window's coordinates.
struct PressEvent {
    int button = 1;
    double x = 0;
    double y = 0;
    std::uint32_t time = 0;

    friend bool operator==(const PressEvent&, const PressEvent&) = default;
};

}  // namespace quorla
