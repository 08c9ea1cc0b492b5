/*
 * Puts a time limit on a page load and reports its expiry as a load failure. Each wait carries a
 * generation number, and stopping_ marks the span in which a failure from the engine is the result
 * of our own stop.
 */
#include "core/LoadTimeout.h"

#include <utility>

namespace quorla {

LoadTimeout::LoadTimeout(WindowSystemPort& clock, WebViewPort& page, PageLoadObserver& observer,
                         std::optional<std::chrono::milliseconds> limit)
    : clock_(clock), page_(page), observer_(observer), limit_(limit) {}

void LoadTimeout::started(const PageRequest& request) {
    // Comes before the check for a limit, so a request without one still ends the previous load's
    // wait.
    stopWaiting();
    if (request.timeoutSeconds <= 0) {
        return;
    }
    uri_ = request.url.string();
    clock_.postAfter(limit_.value_or(std::chrono::seconds(request.timeoutSeconds)),
                     [weak = weakSelf_.ref(), generation = generation_] {
                         if (LoadTimeout* timeout = weak.get()) {
                             timeout->expired(generation);
                         }
                     });
}

void LoadTimeout::committed() {
    stopWaiting();
}

LoadError LoadTimeout::failed(const LoadError& error) {
    stopWaiting();
    if (std::exchange(stopping_, false)) {
        return LoadError{LoadError::Kind::other, description, uri_, false};
    }
    return error;
}

void LoadTimeout::stopWaiting() {
    // A callback already posted still runs, but its captured number no longer matches and
    // expired() returns.
    ++generation_;
}

void LoadTimeout::expired(std::uint64_t generation) {
    if (generation != generation_) {
        return;
    }
    ++generation_;
    // The engine may tell of the stopped load's failure at once; that failure becomes ours.
    stopping_ = true;
    page_.stopLoading();
    // If failed() ran inside stopLoading(), it cleared the flag and returned the timeout error
    // itself; reporting here as well would announce one failure twice.
    if (std::exchange(stopping_, false)) {
        observer_.webViewDidFailLoad(LoadError{LoadError::Kind::other, description, uri_, false});
    }
}

}  // namespace quorla
