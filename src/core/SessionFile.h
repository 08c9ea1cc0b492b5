#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "core/Site.h"
#include "values/SavedSession.h"
#include "values/Url.h"
#include "values/WindowFrame.h"

namespace quorla {

// The text of the file that keeps the open windows and the size a new window opens at
// between runs, and what of it may come back. The file is outside input: whatever it holds,
// reading it gives a usable session or says why there is none.
class SessionFile {
public:
    static constexpr int version = 1;
    // A window's back/forward list, in the engine's own form. A long visit's list is a few
    // kilobytes; far beyond that it holds something else (a large form post) and would hold
    // up every write of the session.
    static constexpr std::size_t largestHistory = 256 * 1024;
    // What the windows' back/forward lists may take together, the window in front first; a
    // window beyond it is kept without its list.
    static constexpr std::size_t historiesBudget = 2 * 1024 * 1024;
    // Far above what any number of windows takes, their lists in base64 included: a larger
    // file is damaged, and reading it would only hold up the launch.
    static constexpr std::size_t largestFile = 4 * 1024 * 1024;
    // The file nests three deep; a deeper one was not written by the studio, and building
    // it would cost time and memory for nothing.
    static constexpr std::size_t deepestNesting = 16;

    struct Reading {
        // None when the file cannot be used at all.
        std::optional<SavedSession> session;
        // Why the file cannot be used; empty when it can.
        std::string problem;
        // Windows left out because what they named is not a page of the site.
        std::size_t windowsDropped = 0;
        // Windows brought back without their back/forward list, which could not be used.
        std::size_t historiesDropped = 0;
        // Written for another site: not this run's, though nothing is wrong with it.
        bool otherSite = false;
        // The frame a new window opens at, whichever site the file was written for; none
        // when the file cannot be used or names no usable size.
        std::optional<WindowFrame> newWindow;
    };

    // `newWindow` is the frame a new window opens at: the size the user last gave a window.
    static std::string write(const SavedSession& session,
                             const std::optional<WindowFrame>& newWindow = std::nullopt);
    // What of the text can be restored in a run showing `site`.
    static Reading read(const std::string& text, const Site& site);
    // Whether a window may be brought back showing the URL: a page of the site that a window
    // shows by itself, never a request only a moment makes sense for (the site's API, where
    // sign-ins are redeemed).
    static bool keepable(const Site& site, const Url& url);
    // The name the site is kept under.
    static std::string siteKey(const Site& site);
};

}  // namespace quorla
