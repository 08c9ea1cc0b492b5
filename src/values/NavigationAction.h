#pragma once

#include <optional>

#include "values/Url.h"

namespace quorla {

// A navigation the page or the user is about to make, as the engine describes it.
struct NavigationAction {
    enum class Target {
        mainFrame,
        subframe,
        // A request for a new window: no frame yet.
        newWindow,
        // The engine does not say which frame the navigation is for.
        unknownFrame,
    };

    bool shouldPerformDownload = false;
    Target target = Target::mainFrame;
    std::optional<Url> url;
    bool linkActivated = false;
    // The primary modifier (Control) was held, or the link was middle-clicked: the user
    // asks for a new window.
    bool newWindowModifier = false;
    // The engine saw the user act (a real click or key), not a script.
    bool userGesture = false;
    // A server answered an earlier request of this navigation with a redirect to the URL.
    bool redirect = false;
};

}  // namespace quorla
