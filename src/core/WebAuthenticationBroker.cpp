#include "core/WebAuthenticationBroker.h"

#include <glib.h>

#include "core/WebAuthenticationSession.h"

namespace quorla {

void WebAuthenticationBroker::makePending(
    const std::shared_ptr<WebAuthenticationSession>& session) {
    const auto previous = pending_.lock();
    pending_ = session;
    if (previous && previous != session) {
        previous->cancel();
    }
}

void WebAuthenticationBroker::forget(const WebAuthenticationSession& session) {
    if (const auto pending = pending_.lock(); !pending || pending.get() == &session) {
        pending_.reset();
    }
}

bool WebAuthenticationBroker::handleOpenedUrl(const Url& url) {
    if (!url.host() || g_ascii_strcasecmp(url.host()->c_str(), "signed-in") != 0) {
        return false;
    }
    const auto pending = pending_.lock();
    if (!pending) {
        return g_ascii_strcasecmp(url.scheme().c_str(), "quorla") == 0;
    }
    if (g_ascii_strcasecmp(url.scheme().c_str(), pending->callbackScheme().c_str()) != 0) {
        return false;
    }
    pending->deliver(url);
    return true;
}

}  // namespace quorla
