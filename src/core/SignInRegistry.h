#pragma once

#include <memory>

#include "ports/DesktopPort.h"

namespace quorla {

class WebAuthenticationSession;

// Where the application's one pending browser sign-in is kept, as a sign-in sees it: it
// makes itself the pending one once the browser opens, and is forgotten when it ends.
class SignInRegistry {
public:
    virtual ~SignInRegistry() = default;
    virtual DesktopPort& desktop() = 0;
    // Makes the session the pending one, cancelling any other.
    virtual void makePending(const std::shared_ptr<WebAuthenticationSession>& session) = 0;
    virtual void forget(const WebAuthenticationSession& session) = 0;
};

}  // namespace quorla
