#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/Site.h"
#include "values/SavedSession.h"
#include "values/SavedWindow.h"

namespace quorla {

// The open windows as the session keeps them, and the order they come back in: kept from the
// back of the stack to its front, with the window in front marked, and brought back in that
// order with the one in front last, so each opens above the one before. Their back/forward
// lists share a budget, the front window's first.
class KeptSession {
public:
    // One open window, as the session sees it.
    struct Window {
        // When it last came to the front, as a number that grows with each time.
        std::uint64_t raisedAt = 0;
        // It has the keyboard.
        bool key = false;
        // None while it has shown no page of the site.
        std::optional<SavedWindow> saved;
    };

    // The windows, oldest first, as kept for the next run. In front is the window with the
    // keyboard, else the one last brought forward.
    static SavedSession of(const Site& site, const std::vector<Window>& oldestFirst);
    // The windows of the last run, in the order they are opened again.
    static std::vector<const SavedWindow*> openingOrder(const SavedSession& session);
};

}  // namespace quorla
