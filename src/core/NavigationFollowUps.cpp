/*
 * Turns a policy decision into the engine's answer plus a callable that performs the rest, and
 * maps each kind of follow-up to one call on the window's services.
 */
#include "core/NavigationFollowUps.h"

#include <variant>

namespace quorla {

NavigationDecision NavigationFollowUps::answer(NavigationPolicy::Decision decision) {
    // With nothing to follow, the callable is left null instead of wrapping a step that does
    // nothing.
    if (std::holds_alternative<std::monostate>(decision.then)) {
        return {decision.verdict, nullptr};
    }
    // The follow-up is moved into the callable because the decision ends with this call. The
    // callable also keeps a bare pointer to this object, which must therefore still exist when it
    // runs.
    return {decision.verdict, [this, followUp = std::move(decision.then)] { carryOut(followUp); }};
}

void NavigationFollowUps::carryOut(const NavigationPolicy::FollowUp& followUp) {
    // std::visit needs an overload for each alternative, so a new kind of follow-up does not
    // compile until it is handled here.
    struct Carrier {
        Services& services;
        void operator()(std::monostate) const {}
        void operator()(const NavigationPolicy::LoadStartPage&) const {
            services.webView.load(services.site.startURL());
        }
        void operator()(const NavigationPolicy::GoBack&) const { services.webView.port().goBack(); }
        void operator()(const NavigationPolicy::LoadInWindow& load) const {
            services.webView.load(load.url);
        }
        void operator()(const NavigationPolicy::OpenWindow& open) const {
            services.opener.openWindow(open.url);
        }
        void operator()(const NavigationPolicy::OpenExternally& open) const {
            services.desktop.openExternal(open.url);
        }
        void operator()(const NavigationPolicy::StartSignIn& start) const {
            services.startSignIn(start.url);
        }
    };
    std::visit(Carrier{services_}, followUp);
}

}  // namespace quorla
