#include "core/NavigationPolicy.h"

#include <glib.h>

#include <algorithm>

#include "core/DesktopSignIn.h"
#include "glib/GText.h"

namespace quorla {

bool NavigationPolicy::isExternalScheme(const std::string& scheme) {
    return scheme == "http" || scheme == "https" || scheme == "mailto" || scheme == "tel";
}

NavigationPolicy::FollowUp NavigationPolicy::openExternally(const std::optional<Url>& url) const {
    if (url && isExternalScheme(url->scheme())) {
        return OpenExternally{*url};
    }
    return {};
}

bool NavigationPolicy::startsSignIn(const std::optional<Url>& url) const {
    return DesktopSignIn::handles(site_, url);
}

NavigationPolicy::Decision NavigationPolicy::decideAction(const NavigationAction& action) {
    if (action.shouldPerformDownload) {
        return {NavigationVerdict::download, {}};
    }
    if (action.target == NavigationAction::Target::subframe) {
        return {NavigationVerdict::allow, {}};
    }
    if (action.target == NavigationAction::Target::newWindow) {
        // A link that asks for a window of its own gets what the page's own request for a
        // window gets: a site page opens a studio window, which applies the routes itself,
        // and this window stays where it is.
        return {NavigationVerdict::cancel, decideNewWindowRequest(action.url)};
    }
    MainFrameDecision rule = decideAsMainFrame(action);
    if (action.target == NavigationAction::Target::unknownFrame && rule.framesMayLoadIt &&
        rule.decision.verdict == NavigationVerdict::cancel) {
        // The engine does not always say whose navigation this is, and embedded frames
        // (videos, payment fields) must load whatever they load. Let it go on: when the
        // answer shows that it was the page's own, it is refused there.
        if (held_.size() >= maxHeldNavigations) {
            held_.erase(held_.begin());
        }
        held_.push_back({*action.url, std::move(rule.decision.then)});
        return {NavigationVerdict::allow, {}};
    }
    return rule.decision;
}

NavigationPolicy::MainFrameDecision NavigationPolicy::decideAsMainFrame(
    const NavigationAction& action) const {
    const std::optional<Url>& url = action.url;
    // Before the route and sign-in rules: the new window applies them itself.
    if (action.linkActivated && action.newWindowModifier && site_.isStudio(url)) {
        return {{NavigationVerdict::cancel, OpenWindow{*url}}};
    }
    if (url) {
        switch (site_.route(*url)) {
            case Site::Route::home:
                return {{NavigationVerdict::cancel, LoadStartPage{}}, true};
            case Site::Route::web:
                return {{NavigationVerdict::cancel, OpenExternally{*url}}, true};
            case Site::Route::app:
                break;
        }
        if (startsSignIn(url)) {
            return {{NavigationVerdict::cancel, StartSignIn{*url}}};
        }
    }
    if (site_.staysInApp(url)) {
        return {{NavigationVerdict::allow, {}}};
    }
    const bool webPage = url && (url->scheme() == "http" || url->scheme() == "https");
    return {{NavigationVerdict::cancel, openExternally(url)}, webPage};
}

NavigationPolicy::Decision NavigationPolicy::decideResponse(const NavigationResponse& response) {
    const auto url = Url::parse(response.uri);
    const auto held = std::find_if(held_.begin(), held_.end(), [&](const HeldNavigation& entry) {
        return url && entry.url == *url;
    });
    if (held != held_.end()) {
        HeldNavigation entry = std::move(*held);
        held_.erase(held);
        if (response.isMainFrame) {
            // The page's own navigation after all: refuse it before it shows.
            return {NavigationVerdict::cancel, std::move(entry.then)};
        }
    }
    const std::string disposition =
        response.isHttp ? glib::asciiLowercase(response.contentDisposition.value_or(""))
                        : std::string();
    if (disposition.starts_with("attachment") || !response.canShowMimeType) {
        return {NavigationVerdict::download, {}};
    }
    return {NavigationVerdict::allow, {}};
}

NavigationPolicy::FollowUp NavigationPolicy::decideNewWindowRequest(
    const std::optional<Url>& url) const {
    if (!url) {
        return {};
    }
    if (startsSignIn(url)) {
        return StartSignIn{*url};
    }
    if (site_.isStudio(url)) {
        // The new window applies the routes itself.
        return OpenWindow{*url};
    }
    if (site_.staysInApp(url)) {
        // The page of a sign-in or payment host replaces this one instead of a popup.
        return LoadInWindow{*url};
    }
    return openExternally(url);
}

std::vector<NavigationPolicy::FollowUp> NavigationPolicy::decideAddressChange(
    const Url& url, bool canGoBack) const {
    switch (site_.route(url)) {
        case Site::Route::app:
            return {};
        case Site::Route::home:
            return {LoadStartPage{}};
        case Site::Route::web:
            // The page leaves for the browser, and the window goes back to where it was.
            if (canGoBack) {
                return {OpenExternally{url}, GoBack{}};
            }
            return {OpenExternally{url}, LoadStartPage{}};
    }
    return {};
}

NavigationPolicy::FollowUp NavigationPolicy::decideWindowOpening(const Site& site, const Url& url) {
    switch (site.route(url)) {
        case Site::Route::web:
            return OpenExternally{url};
        case Site::Route::home:
            return OpenWindow{site.startURL()};
        case Site::Route::app:
            break;
    }
    return OpenWindow{url};
}

}  // namespace quorla
