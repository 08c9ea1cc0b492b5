#pragma once

#include "values/NavigationAction.h"
#include "values/NavigationDecision.h"
#include "values/NavigationResponse.h"

namespace quorla {

// Decides every navigation of a web view. Each decision is given exactly once.
class NavigationDelegate {
public:
    virtual ~NavigationDelegate() = default;
    virtual NavigationDecision decideNavigationAction(const NavigationAction& action) = 0;
    // Carried out like an action's decision: the answer first, then the follow-up.
    virtual NavigationDecision decideNavigationResponse(const NavigationResponse& response) = 0;
    // The page asks for a new window; no web view is ever made for it.
    virtual void createWebView(const NavigationAction& action) = 0;
};

}  // namespace quorla
