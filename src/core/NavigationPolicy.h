#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/FrameReports.h"
#include "core/Site.h"
#include "values/ClassifiedUrl.h"
#include "values/FrameReport.h"
#include "values/NavigationAction.h"
#include "values/NavigationDecision.h"
#include "values/NavigationResponse.h"
#include "values/Url.h"

namespace quorla {

// Where every URL a window meets ends up: in the window, in a new studio window, in the
// sign-in, in the user's browser, or nowhere. It only decides; what it decides is a plain
// value that the window carries out once the engine has its answer.
//
// One per window, and the one place that knows whose each navigation is: it hears the frames'
// reports and the application's own loads, and remembers the navigations it let through, or
// refused, for want of knowing whose they were, until the response or the main frame's failure
// says so or the page goes away. Until then a navigation nobody vouched for is an embedded
// frame's: the window never acts on it.
class NavigationPolicy {
public:
    struct LoadStartPage {
        bool operator==(const LoadStartPage&) const = default;
    };
    struct GoBack {
        bool operator==(const GoBack&) const = default;
    };
    struct LoadInWindow {
        Url url;
        bool operator==(const LoadInWindow&) const = default;
    };
    struct OpenWindow {
        Url url;
        bool operator==(const OpenWindow&) const = default;
    };
    struct OpenExternally {
        Url url;
        bool operator==(const OpenExternally&) const = default;
    };
    struct StartSignIn {
        Url url;
        bool operator==(const StartSignIn&) const = default;
    };
    // What to do once the engine has been answered; monostate is nothing at all.
    using FollowUp = std::variant<std::monostate, LoadStartPage, GoBack, LoadInWindow, OpenWindow,
                                  OpenExternally, StartSignIn>;

    struct Decision {
        NavigationVerdict verdict = NavigationVerdict::allow;
        FollowUp then;
        bool operator==(const Decision&) const = default;
    };

    // Frames that never answer must not make the held list grow without end.
    static constexpr size_t maxHeldNavigations = 64;

    explicit NavigationPolicy(const Site& site) : site_(site) {}

    // A frame says that the navigation about to start is its own.
    void frameReported(FrameReport report) { reports_.record(std::move(report)); }
    // The application itself is about to load this address (as the engine writes it) in the
    // main frame.
    void mainFrameLoadStarting(const Url& url) { reports_.expectMainFrameLoad(url); }
    // A navigation about to start in the window's view; what the engine could not say about
    // its frame is worked out from the reports first.
    Decision decideAction(NavigationAction action);
    // A response about to be shown: refuses a held navigation that turned out to be the
    // page's own, and turns attachments and what cannot be shown into downloads.
    Decision decideResponse(const NavigationResponse& response);
    // The main frame's load of this URL failed because it was refused: a held navigation that
    // no frame could have loaded was the page's own after all, and what it leads to is done now.
    FollowUp mainFrameNavigationRefused(const Url& url);
    // The page asked for a new window (a target=_blank link, window.open): the engine never
    // gets a new view. A report of the page's about it is used up.
    FollowUp decideNewWindowRequest(NavigationAction action);
    // The page changed its own address by script, which no navigation decision sees.
    std::vector<FollowUp> decideAddressChange(const Url& url, bool canGoBack) const;
    // A studio window is asked for at this URL (by the user, a link from outside or a
    // notification): OpenWindow at the page it should show, or OpenExternally. No window
    // is involved yet, so no policy object either.
    static FollowUp decideWindowOpening(const Site& site, const Url& url);
    // A new page has committed: frames of the old one will not report or answer any more.
    void pageCommitted() {
        reports_.pageCommitted();
        held_.clear();
    }

    // Schemes that the user's desktop has handlers for and that a page may hand to them.
    static bool isExternalScheme(const std::string& scheme);
    // Whether a window may show this as its page: not a document a page made up itself (a
    // data: or javascript: address, an about: page other than the blank one, a blob: document
    // of another origin than the site's), which would carry the studio's name and no address.
    bool mayShowInWindow(const Url& url) const;

private:
    // A refusal that waits until the main frame is seen to take the navigation.
    struct HeldNavigation {
        Url url;
        FollowUp then;
    };

    Decision decideAsMainFrame(const NavigationAction& action,
                               const std::optional<ClassifiedUrl>& url) const;
    FollowUp decideNewWindow(const std::optional<ClassifiedUrl>& url) const;
    std::optional<ClassifiedUrl> classify(const std::optional<Url>& url) const;
    void hold(const Url& url, FollowUp then);
    std::optional<HeldNavigation> takeHeld(const Url& url);
    static FollowUp openExternally(const ClassifiedUrl& url);

    Site site_;
    FrameReports reports_;
    std::vector<HeldNavigation> held_;
};

}  // namespace quorla
