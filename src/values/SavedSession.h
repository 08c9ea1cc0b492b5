#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "values/SavedWindow.h"

namespace quorla {

// The open windows of a run, as they are kept for the next: the site they belong to, the
// windows from the back of the stack to its front, and which of them was in front.
struct SavedSession {
    std::string site;
    std::vector<SavedWindow> windows;
    std::optional<std::size_t> front;

    bool operator==(const SavedSession&) const = default;
};

}  // namespace quorla
