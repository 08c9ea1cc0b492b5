#pragma once

#include <optional>
#include <string>

#include "values/LoadError.h"
#include "values/Url.h"

namespace quorla {

// The page a window shows when a page cannot be loaded, and when to try that page again:
// by its "Try again" link, or by itself once the network comes back.
class ErrorPage {
public:
    // The page for the engine's description of the failure, offering to load `retry`.
    // Both are escaped: the description can quote the address, which the page chose.
    static std::string html(const std::string& description, const Url& retry);

    // A failed load in a window that shows `current` (none when nothing was shown yet):
    // the page to load in its place, or none when the failure is not worth one (the load
    // was stopped or refused). Trying again loads the address that failed before the page
    // showed, otherwise the current page, otherwise the start page.
    std::optional<std::string> show(const LoadError& error, const std::optional<Url>& current,
                                    const Url& startURL);
    // A page committed: the error page if it was the one being loaded, otherwise any other
    // page, which ends the wait to retry.
    void pageCommitted();
    // The network came back: the page to load again, once, if the error page is showing.
    std::optional<Url> retryWhenNetworkReturns();

    bool isShowing() const { return showing_; }

private:
    std::optional<Url> retry_;
    bool loading_ = false;
    bool showing_ = false;
};

}  // namespace quorla
