#pragma once

#include <optional>
#include <string>

#include "core/Site.h"
#include "values/PageHistory.h"

namespace quorla {

// Which back/forward list of a window is kept for the next run. The engine's serialised list
// cannot be pruned page by page, so a list is kept whole or not at all: only when every page
// in it is one a window may come back to, and only while it stays small. A list that cannot
// be kept leaves the last one that could, whose current page is the last site page shown or
// one before it, so Back after a restart still goes where it went. A list larger than the
// session file keeps for one window is not kept either.
class KeptHistory {
public:
    // `restored` is the list the window was brought back with, empty for a new window.
    KeptHistory(const Site& site, std::string restored)
        : site_(site), state_(std::move(restored)) {}
    KeptHistory(const KeptHistory&) = delete;
    KeptHistory& operator=(const KeptHistory&) = delete;

    // The view's list as it is now; none while it has shown nothing, which keeps the list the
    // window was brought back with until its page loads.
    void seen(const std::optional<PageHistory>& history);
    // The list to keep; empty when there is none.
    const std::string& state() const { return state_; }

    // Whether the list may be kept.
    static bool keepable(const Site& site, const PageHistory& history);

private:
    const Site& site_;
    std::string state_;
};

}  // namespace quorla
