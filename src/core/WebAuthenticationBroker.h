#pragma once

#include <memory>
#include <string_view>

#include "core/SignInRegistry.h"
#include "ports/DesktopPort.h"

namespace quorla {

// The application's one pending browser sign-in, and where callbacks arrive. Only one
// sign-in can be pending: the browser has one flow in front of the user, and a callback
// must match exactly the sign-in that asked for it.
class WebAuthenticationBroker final : public SignInRegistry {
public:
    explicit WebAuthenticationBroker(DesktopPort& desktop) : desktop_(desktop) {}

    DesktopPort& desktop() override { return desktop_; }

    // Makes the session the pending one, cancelling any other.
    void makePending(const std::shared_ptr<WebAuthenticationSession>& session) override;
    void forget(const WebAuthenticationSession& session) override;
    bool hasPending() const { return !pending_.expired(); }

    // An opened URL, as the desktop gave it: a sign-in callback (our scheme, host
    // "signed-in") is taken and delivered to the pending sign-in, or dropped when none is
    // pending. One that cannot be read at all still ends the pending sign-in, as a failed
    // one. Anything else is left to the caller.
    bool handleOpenedUrl(std::string_view text);

private:
    DesktopPort& desktop_;
    std::weak_ptr<WebAuthenticationSession> pending_;
};

}  // namespace quorla
