/*
 * Runs a provider sign-in from the clicked URL to a page load in the window. It makes a verifier,
 * sends only the challenge out in the provider URL and opens a session; the session's result is
 * posted through the window system and ends in either a redeeming POST or an error page. What the
 * later steps need travels in a Flow captured by the completion, so attempts share only session_,
 * which holds the latest one.
 */
#include "core/DesktopSignIn.h"
#include "glib/GUniquePtr.h"

#include <glib.h>

#include <array>
#include <memory>

#include "core/QueryItems.h"
#include "core/Site.h"
#include "core/StudioWebView.h"
#include "core/WebAuthenticationBroker.h"
#include "ports/RandomPort.h"
#include "ports/WindowSystemPort.h"
#include "values/PageRequest.h"
#include "values/Url.h"

namespace quorla {
namespace {

constexpr const char* handoffPrefix = "/api/desktop/handoff?challenge=";
constexpr const char* callbackScheme = "quorla";
constexpr const char* redeemPath = "/api/desktop/redeem";

// Swaps the two characters that have meanings of their own in URLs and drops the padding: 32 bytes
// encode to 44 characters, the last of them "=", which leaves 43.
std::string base64url(const unsigned char* bytes, size_t size) {
    const glib::GUniquePtr<char> encoded(g_base64_encode(bytes, size));
    std::string text;
    for (const char* c = encoded.get(); *c != '\0'; ++c) {
        if (*c == '+') {
            text.push_back('-');
        } else if (*c == '/') {
            text.push_back('_');
        } else if (*c != '=') {
            text.push_back(*c);
        }
    }
    return text;
}

std::string lastPathComponent(const Url& url) {
    const std::string path = url.path();
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

DesktopSignIn::DesktopSignIn(StudioWebView& webView, WindowPort* window, Services services)
    : webView_(webView), window_(window), services_(services) {}

std::optional<std::string> DesktopSignIn::makeVerifier(RandomPort& random) {
    std::array<unsigned char, 32> bytes{};
    if (!random.fill(bytes.data(), bytes.size())) {
        return std::nullopt;
    }
    return base64url(bytes.data(), bytes.size());
}

std::string DesktopSignIn::challenge(std::string_view verifier) {
    const glib::GUniquePtr<GChecksum> checksum(g_checksum_new(G_CHECKSUM_SHA256));
    // The hash is taken over the verifier's text, not over the 32 bytes behind it, as S256
    // requires.
    g_checksum_update(checksum.get(), reinterpret_cast<const guchar*>(verifier.data()),
                      static_cast<gssize>(verifier.size()));
    std::array<guint8, 32> digest{};
    // Goes in as the room in the buffer and comes back as the number of bytes written.
    gsize length = digest.size();
    g_checksum_get_digest(checksum.get(), digest.data(), &length);
    return base64url(digest.data(), length);
}

Url DesktopSignIn::origin(const Url& url) const {
    return url.origin().value_or(services_.site.baseURL());
}

// Only values are encoded, so names must be plain already: code "a b" and next "/books" give
// code=a%20b&next=%2Fbooks.
std::string DesktopSignIn::form(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) {
            body.push_back('&');
        }
        body += name;
        body.push_back('=');
        body += percentEncode(value);
    }
    return body;
}

void DesktopSignIn::start(const Url& url) {
    // Each start makes a fresh verifier, so a code from an earlier attempt cannot be redeemed with
    // this one's.
    const auto verifier = makeVerifier(services_.random);
    if (!verifier) {
        // Without a secret of our own the code could be redeemed by anyone: no sign-in.
        return;
    }
    std::vector<QueryItem> items = QueryItems::parse(url.query());
    std::string next(defaultNext);
    // The first "next" decides, and one without a value means the default: next=/a&next=/b goes on
    // to /a.
    for (const auto& item : items) {
        if (item.name == "next") {
            next = item.value.value_or(std::string(defaultNext));
            break;
        }
    }
    // Removes every "next", repeated ones too, so that the handoff path is the only one sent. The
    // page the user wanted stays in the Flow until the code is redeemed.
    std::erase_if(items, [](const QueryItem& item) { return item.name == "next"; });
    items.push_back({"next", handoffPrefix + challenge(*verifier)});
    const auto providerUrl = url.withQuery(QueryItems::write(items));
    if (!providerUrl) {
        return;
    }
    Flow flow{next, origin(url), *verifier, lastPathComponent(url)};

    if (session_) {
        session_->cancel();
    }
    // A completion may arrive after the window's sign-in is gone; the weak pointer then locks to
    // nothing and the result is dropped. This needs the object to be owned by a shared_ptr.
    std::weak_ptr<DesktopSignIn> weak = weak_from_this();
    WindowSystemPort& windowSystem = services_.windowSystem;
    // The completion needs to know its own session, so that a late completion of a
    // replaced sign-in leaves the replacement alone.
    auto identity = std::make_shared<std::weak_ptr<WebAuthenticationSession>>();
    // The completion is made before the session it belongs to, so both share a cell that is filled
    // right afterwards. The cell holds a weak pointer, since a strong one would let the session
    // keep itself alive through its own completion.
    auto session = std::make_shared<WebAuthenticationSession>(
        *providerUrl, callbackScheme,
        [weak, flow, identity, &windowSystem](const std::optional<Url>& callback,
                                              std::optional<WebAuthenticationError> error) {
            windowSystem.post([weak, flow, identity, callback, error] {
                if (const auto self = weak.lock()) {
                    self->complete(identity->lock(), callback, error, flow);
                }
            });
        },
        services_.sessions);
    *identity = session;
    session->setPresentationWindow(window_);
    // Stored before the start, because complete recognises the current session by comparing it
    // with this member.
    session_ = session;
    if (!session->start()) {
        showError(std::string(genericError), flow.next, flow.origin);
    }
}

void DesktopSignIn::complete(const std::shared_ptr<WebAuthenticationSession>& session,
                             const std::optional<Url>& callback,
                             std::optional<WebAuthenticationError> error, const Flow& flow) {
    // If a second sign-in has replaced the first, the first one's completion finds another session
    // here and does not clear it.
    if (session && session_ == session) {
        session_.reset();
    }
    // Cancelling is no failure to report: the window stays on the page it shows.
    if (error == WebAuthenticationError::canceledLogin) {
        return;
    }
    if (!callback || !callback->query()) {
        showError(std::string(genericError), flow.next, flow.origin);
        return;
    }
    const auto items = QueryItems::parse(callback->query());
    // A code takes precedence over an error when the callback carries both.
    if (const auto code = QueryItems::firstValue(items, "code")) {
        redeem(*code, flow);
        return;
    }
    showError(QueryItems::firstValue(items, "error").value_or(std::string(genericError)), flow.next,
              flow.origin);
}

void DesktopSignIn::redeem(const std::string& code, const Flow& flow) {
    // Resolved against the origin the sign-in began at, not against the callback, so the verifier
    // goes to that site alone.
    const auto url = flow.origin.resolve(redeemPath);
    if (!url) {
        return;
    }
    PageRequest request{*url};
    request.method = "POST";
    request.formFields = {{"code", code},
                          {"verifier", flow.verifier},
                          {"next", flow.next},
                          {"method", flow.provider}};
    // The body is the encoded form of the fields above, so a change to them must come before this
    // line.
    request.body = form(request.formFields);
    request.contentType = "application/x-www-form-urlencoded";
    webView_.load(request);
}

void DesktopSignIn::showError(const std::string& code, const std::string& next, const Url& origin) {
    // A code that starts with "terms-" leads to the registration page, any other to the login
    // page.
    const auto page = origin.resolve(code.starts_with("terms-") ? "/register" : "/login");
    if (!page) {
        return;
    }
    std::vector<QueryItem> items = {{"error", code}};
    if (next != defaultNext) {
        items.push_back({"next", next});
    }
    const auto url = page->withQuery(QueryItems::write(items));
    if (url) {
        webView_.load(*url);
    }
}

}  // namespace quorla
