#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/KeptHistory.h"
#include "core/SessionKeeper.h"
#include "core/Site.h"
#include "values/PageHistory.h"
#include "values/SavedWindow.h"
#include "values/Url.h"
#include "values/WindowFrame.h"

namespace quorla {

// What of one window is kept for the next run: the last page of the site it showed, which it
// comes back to even while it shows the error page or a sign-in elsewhere, and when it last
// came to the front, which orders the windows when they come back, and its back/forward list.
class KeptWindow {
public:
    // `first` is the page the window opens at; `history` the back/forward list it was brought
    // back with, if any.
    KeptWindow(const Site& site, SessionKeeper& session, const Url& first,
               std::string history = {});
    KeptWindow(const KeptWindow&) = delete;
    KeptWindow& operator=(const KeptWindow&) = delete;

    // The window shows `url` (none when the view has no address): kept when it is a page of
    // the site and not the error page standing in for one.
    void pageShown(const std::optional<Url>& url, bool errorPageShowing);
    // The window came to the front.
    void raised() { raisedAt_ = session_.raised(); }
    // When the window last came to the front, as a number that grows with each time.
    std::uint64_t raisedAt() const { return raisedAt_; }
    // The window as it is kept, at this frame and zoom and with the view's back/forward list as
    // it is now: none while it has shown no page of the site.
    std::optional<SavedWindow> saved(const WindowFrame& frame, double zoom,
                                     const std::optional<PageHistory>& history);

private:
    const Site& site_;
    SessionKeeper& session_;
    std::optional<Url> lastSitePage_;
    KeptHistory history_;
    std::uint64_t raisedAt_ = 0;
};

}  // namespace quorla
