#pragma once

#include <functional>

#include "core/NavigationPolicy.h"
#include "core/Site.h"
#include "core/StudioWebView.h"
#include "core/WindowOpener.h"
#include "ports/DesktopPort.h"
#include "values/NavigationDecision.h"
#include "values/Url.h"

namespace quorla {

// Carries out in one window what its navigation policy decided: loads a page in it, goes
// back, opens another studio window or the user's browser, or starts a sign-in. What the
// engine asked about is answered first; the follow-up runs once the engine has its answer.
class NavigationFollowUps {
public:
    struct Services {
        const Site& site;
        StudioWebView& webView;
        WindowOpener& opener;
        DesktopPort& desktop;
        // Starts the window's sign-in at the provider's address.
        std::function<void(const Url&)> startSignIn;
    };

    explicit NavigationFollowUps(Services services) : services_(std::move(services)) {}
    NavigationFollowUps(const NavigationFollowUps&) = delete;
    NavigationFollowUps& operator=(const NavigationFollowUps&) = delete;

    // The engine's answer, with the follow-up left for after it.
    NavigationDecision answer(NavigationPolicy::Decision decision);
    void carryOut(const NavigationPolicy::FollowUp& followUp);

private:
    Services services_;
};

}  // namespace quorla
