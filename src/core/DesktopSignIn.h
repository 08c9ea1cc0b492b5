#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Site.h"
#include "core/WebAuthenticationError.h"
#include "core/WebAuthenticationSession.h"
#include "values/Url.h"

namespace quorla {

class StudioWebView;
class WindowPort;
class WindowSystemPort;
class RandomPort;
class WebAuthenticationBroker;

// Provider sign-in (Google, Apple, Facebook) for one window. The provider flow runs
// outside the window; the one-time code it ends with is redeemed by the window's own
// web view together with a verifier only this application knows (PKCE, S256), so the
// site's answer and its session cookie land in the window.
class DesktopSignIn : public std::enable_shared_from_this<DesktopSignIn> {
public:
    struct Services {
        WindowSystemPort& windowSystem;
        RandomPort& random;
        WebAuthenticationBroker& sessions;
        const Site& site;
    };

    static constexpr std::string_view genericError = "desktop-sign-in";
    static constexpr std::string_view defaultNext = "/books";

    DesktopSignIn(StudioWebView& webView, WindowPort* window, Services services);

    void start(const Url& url);

    // application/x-www-form-urlencoded with only the unreserved characters kept.
    static std::string form(const std::vector<std::pair<std::string, std::string>>& fields);
    // 43 characters of base64url from 32 secure random bytes; none when the source fails.
    static std::optional<std::string> makeVerifier(RandomPort& random);
    static std::string challenge(std::string_view verifier);
    Url origin(const Url& url) const;

    bool hasSession() const { return session_ != nullptr; }

private:
    struct Flow {
        std::string next;
        Url origin;
        std::string verifier;
        std::string provider;
    };

    void complete(const std::shared_ptr<WebAuthenticationSession>& session,
                  const std::optional<Url>& callback, std::optional<WebAuthenticationError> error,
                  const Flow& flow);
    void redeem(const std::string& code, const Flow& flow);
    void showError(const std::string& code, const std::string& next, const Url& origin);

    // Owned by the window's controller, which outlives this object.
    StudioWebView& webView_;
    WindowPort* window_;
    Services services_;
    std::shared_ptr<WebAuthenticationSession> session_;
};

}  // namespace quorla
