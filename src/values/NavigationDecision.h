#pragma once

#include <functional>

namespace quorla {

enum class NavigationVerdict { cancel, allow, download };

// The answer to a navigation, and what to do once the engine has it: the engine is
// answered first, so that work such as loading another page in the same view does not
// race the navigation being refused.
struct NavigationDecision {
    NavigationVerdict verdict = NavigationVerdict::allow;
    std::function<void()> then;
};

}  // namespace quorla
