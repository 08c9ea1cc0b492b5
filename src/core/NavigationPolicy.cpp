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
        return site_.isStudio(Url::parse(url.string().substr(url.scheme().size() + 1)));
    }
    return true;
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
    Decision rule = decideAsMainFrame(action);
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
    const NavigationAction& action) const {
    const std::optional<Url>& url = action.url;
    // Before the route and sign-in rules: the new window applies them itself. A new window
    // takes a user's click: a script's own clicks get none, as its window.open gets none.
    if (action.linkActivated && action.newWindowModifier && action.userGesture &&
        site_.isStudio(url)) {
        return {NavigationVerdict::cancel, OpenWindow{*url}};
    }
    if (url) {
        switch (site_.route(*url)) {
            case Site::Route::home:
                return {NavigationVerdict::cancel, LoadStartPage{}};
            case Site::Route::web:
                return {NavigationVerdict::cancel, OpenExternally{*url}};
            case Site::Route::app:
                break;
        }
        if (startsSignIn(url)) {
            return {NavigationVerdict::cancel, StartSignIn{*url}};
        }
        if (!mayShowInWindow(*url)) {
            return {NavigationVerdict::cancel, {}};
        }
    }
    if (site_.staysInApp(url)) {
        return {NavigationVerdict::allow, {}};
    }
    return {NavigationVerdict::cancel, openExternally(url)};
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
    if (!mayShowInWindow(*url)) {
        return {};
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
