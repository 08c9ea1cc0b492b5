#pragma once

#include <string>

namespace quorla {

// One entry of the engine's context menu: its identifier (empty for the page's own
// or unnamed items) and whether it is a separator.
struct ContextMenuEntry {
    std::string identifier;
    bool separator = false;
};

}  // namespace quorla
