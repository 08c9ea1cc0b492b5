#pragma once

#include "values/FrameReport.h"
#include "values/NavigationAction.h"
#include "values/NavigationDecision.h"
#include "values/NavigationResponse.h"
#include "values/Url.h"

namespace quorla {

// Decides every navigation of a web view, and hears what tells whose each one is. Each
// decision is given exactly once.
class NavigationDelegate {
public:
    virtual ~NavigationDelegate() = default;
    // The engine's question, with the frame it could not name left unknown.
    virtual NavigationDecision decideNavigationAction(const NavigationAction& action) = 0;
    // Carried out like an action's decision: the answer first, then the follow-up.
    virtual NavigationDecision decideNavigationResponse(const NavigationResponse& response) = 0;
    // The page asks for a new window; no web view is ever made for it. Decided at once, while
    // the engine waits for the view; the follow-up is carried out once the engine's request has
    // returned.
    virtual NavigationDecision decideNewWindowRequest(const NavigationAction& action) = 0;
    // A frame says, just before it navigates, that the navigation is its own.
    virtual void frameReported(const FrameReport& report) = 0;
    // The application's own load of this address (as the engine writes it) is about to start
    // in the main frame.
    virtual void mainFrameLoadStarting(const Url& url) = 0;
};

}  // namespace quorla
