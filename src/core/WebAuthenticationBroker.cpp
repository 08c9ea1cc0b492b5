#include "core/WebAuthenticationBroker.h"

#include <glib.h>

#include <optional>
#include <string>

#include "core/WebAuthenticationSession.h"
#include "values/Url.h"

namespace quorla {
namespace {

constexpr std::string_view callbackHost = "signed-in";
constexpr std::string_view ownScheme = "quorla";

bool sameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && g_ascii_strncasecmp(a.data(), b.data(), a.size()) == 0;
}

struct Address {
    std::string_view scheme;
    std::string_view host;
};

// The scheme and host of a text that does not parse as a URL, read the way it would
// have parsed: a browser may hand back a callback with a broken escape in its query,
// and the sign-in waiting for it must still end.
std::optional<Address> roughAddress(std::string_view text) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos || text.substr(colon + 1, 2) != "//") {
        return std::nullopt;
    }
    const std::string_view rest = text.substr(colon + 3);
    return Address{text.substr(0, colon), rest.substr(0, rest.find_first_of("/?#:"))};
}

}  // namespace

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

bool WebAuthenticationBroker::handleOpenedUrl(std::string_view text) {
    const auto url = Url::parse(text);
    Address address;
    if (url) {
        if (!url->host()) {
            return false;
        }
        address = {url->scheme(), *url->host()};
    } else if (const auto rough = roughAddress(text)) {
        address = *rough;
    } else {
        return false;
    }
    if (!sameLetters(address.host, callbackHost)) {
        return false;
    }
    const auto pending = pending_.lock();
    if (!pending) {
        return sameLetters(address.scheme, ownScheme);
    }
    if (!sameLetters(address.scheme, pending->callbackScheme())) {
        return false;
    }
    // Unreadable, it carries neither a code nor an error: the sign-in fails.
    pending->deliver(url);
    return true;
}

}  // namespace quorla
