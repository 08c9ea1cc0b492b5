#include "core/NavigationPolicy.h"

#include <algorithm>

#include "glib/GText.h"

namespace quorla {

using Kind = ClassifiedUrl::Kind;

bool NavigationPolicy::isExternalScheme(const std::string& scheme) {
    return scheme == "http" || scheme == "https" || scheme == "mailto" || scheme == "tel";
}

NavigationPolicy::FollowUp NavigationPolicy::openExternally(const ClassifiedUrl& url) {
    if (isExternalScheme(url.scheme())) {
        return OpenExternally{url.url};
    }
    return {};
}

std::optional<ClassifiedUrl> NavigationPolicy::classify(const std::optional<Url>& url) const {
    if (!url) {
        return std::nullopt;
    }
    return site_.classify(*url);
}

namespace {

// What the engine lets an embedded frame load: frames of videos and payment fields show
// whatever they show, in their frame.
bool loadsInAFrame(const Url& url) {
    const std::string& scheme = url.scheme();
    return scheme == "http" || scheme == "https" || scheme == "about" || scheme == "data" ||
           scheme == "blob";
}

}  // namespace

bool NavigationPolicy::mayShowInWindow(const Url& url) const {
    const std::string& scheme = url.scheme();
    if (scheme == "data" || scheme == "javascript") {
        return false;
    }
    if (scheme == "about") {
        return url.encodedPath() == "blank";
    }
    if (scheme == "blob") {
        // The origin of a blob: document is that of the address after "blob:".
        return site_.isStudio(Url::parse(url.string().substr(scheme.size() + 1)));
    }
    return true;
}

NavigationPolicy::Decision NavigationPolicy::decideAction(NavigationAction action) {
    reports_.apply(action);
    if (action.shouldPerformDownload) {
        return {NavigationVerdict::download, {}};
    }
    if (action.target == NavigationAction::Target::subframe) {
        return {NavigationVerdict::allow, {}};
    }
    const auto url = classify(action.url);
    if (action.target == NavigationAction::Target::newWindow) {
        // A link that asks for a window of its own gets what the page's own request for a
        // window gets: a site page opens a studio window, which applies the routes itself,
        // and this window stays where it is.
        return {NavigationVerdict::cancel, decideNewWindow(url)};
    }
    Decision rule = decideAsMainFrame(action, url);
    if (action.target != NavigationAction::Target::unknownFrame ||
        rule.verdict != NavigationVerdict::cancel || !action.url) {
        return rule;
    }
    // Nobody vouched for this navigation, so it is taken for an embedded frame's, which never
    // makes the window act. What a frame may load goes on, and is refused when its response
    // shows it was the page's own; what no frame can load is refused at once, and acted on
    // only if the main frame's load is then seen to fail for it.
    hold(*action.url, std::move(rule.then));
    if (loadsInAFrame(*action.url)) {
        return {NavigationVerdict::allow, {}};
    }
    return {NavigationVerdict::cancel, {}};
}

void NavigationPolicy::hold(const Url& url, FollowUp then) {
    if (held_.size() >= maxHeldNavigations) {
        held_.erase(held_.begin());
    }
    held_.push_back({url, std::move(then)});
}

std::optional<NavigationPolicy::HeldNavigation> NavigationPolicy::takeHeld(const Url& url) {
    const auto held = std::find_if(held_.begin(), held_.end(),
                                   [&](const HeldNavigation& entry) { return entry.url == url; });
    if (held == held_.end()) {
        return std::nullopt;
    }
    HeldNavigation entry = std::move(*held);
    held_.erase(held);
    return entry;
}

NavigationPolicy::Decision NavigationPolicy::decideAsMainFrame(
    const NavigationAction& action, const std::optional<ClassifiedUrl>& url) const {
    if (!url) {
        return {NavigationVerdict::cancel, {}};
    }
    // Before the route and sign-in rules: the new window applies them itself. A new window
    // takes a user's click: a script's own clicks get none, as its window.open gets none.
    if (action.linkActivated && action.newWindowModifier && action.userGesture && url->onSite()) {
        return {NavigationVerdict::cancel, OpenWindow{url->url}};
    }
    switch (url->kind) {
        case Kind::landing:
            return {NavigationVerdict::cancel, LoadStartPage{}};
        case Kind::publicPage:
            return {NavigationVerdict::cancel, OpenExternally{url->url}};
        case Kind::signIn:
            return {NavigationVerdict::cancel, StartSignIn{url->url}};
        case Kind::app:
        case Kind::document:
        case Kind::inAppHost:
        case Kind::outside:
            break;
    }
    if (!mayShowInWindow(url->url)) {
        return {NavigationVerdict::cancel, {}};
    }
    if (url->staysInApp()) {
        return {NavigationVerdict::allow, {}};
    }
    return {NavigationVerdict::cancel, openExternally(*url)};
}

NavigationPolicy::Decision NavigationPolicy::decideResponse(const NavigationResponse& response) {
    if (const auto url = Url::parse(response.uri)) {
        if (auto held = takeHeld(*url); held && response.isMainFrame) {
            // The page's own navigation after all: refuse it before it shows.
            return {NavigationVerdict::cancel, std::move(held->then)};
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

NavigationPolicy::FollowUp NavigationPolicy::mainFrameNavigationRefused(const Url& url) {
    if (auto held = takeHeld(url)) {
        return std::move(held->then);
    }
    return {};
}

NavigationPolicy::FollowUp NavigationPolicy::decideNewWindowRequest(NavigationAction action) {
    reports_.apply(action);
    return decideNewWindow(classify(action.url));
}

NavigationPolicy::FollowUp NavigationPolicy::decideNewWindow(
    const std::optional<ClassifiedUrl>& url) const {
    if (!url) {
        return {};
    }
    if (url->kind == Kind::signIn) {
        return StartSignIn{url->url};
    }
    if (url->onSite()) {
        // The new window applies the routes itself.
        return OpenWindow{url->url};
    }
    if (!mayShowInWindow(url->url)) {
        return {};
    }
    if (url->staysInApp()) {
        // The page of a sign-in or payment host replaces this one instead of a popup.
        return LoadInWindow{url->url};
    }
    return openExternally(*url);
}

std::vector<NavigationPolicy::FollowUp> NavigationPolicy::decideAddressChange(
    const Url& url, bool canGoBack) const {
    switch (site_.classify(url).kind) {
        case Kind::landing:
            return {LoadStartPage{}};
        case Kind::publicPage:
            // The page leaves for the browser, and the window goes back to where it was.
            if (canGoBack) {
                return {OpenExternally{url}, GoBack{}};
            }
            return {OpenExternally{url}, LoadStartPage{}};
        case Kind::app:
        case Kind::signIn:
        case Kind::document:
        case Kind::inAppHost:
        case Kind::outside:
            break;
    }
    return {};
}

NavigationPolicy::FollowUp NavigationPolicy::decideWindowOpening(const Site& site, const Url& url) {
    switch (site.classify(url).kind) {
        case Kind::publicPage:
            return OpenExternally{url};
        case Kind::landing:
            return OpenWindow{site.startURL()};
        case Kind::app:
        case Kind::signIn:
        case Kind::document:
        case Kind::inAppHost:
        case Kind::outside:
            break;
    }
    return OpenWindow{url};
}

}  // namespace quorla
