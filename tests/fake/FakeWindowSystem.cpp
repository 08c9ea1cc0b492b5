/*
 * Hands out fake windows and dialogs that share this object's lists, and runs queued or delayed
 * work when a test asks, on the caller's own stack.
 */
#include "FakeWindowSystem.h"

#include <stdexcept>

namespace quorla::fake {

std::unique_ptr<WindowPort> FakeWindowSystem::createWindow(const WindowConfig& config,
                                                           const WebViewConfig& webViewConfig,
                                                           WindowObserver& observer,
                                                           const WebViewDelegates& delegates) {
    return std::make_unique<FakeWindow>(
        config, std::make_unique<FakeWebView>(webViewConfig, delegates, webViews_), observer,
        windows_);
}

std::unique_ptr<DialogPort> FakeWindowSystem::createDialogs(WindowPort* parent) {
    return std::make_unique<FakeDialogs>(dialogs_, parent == nullptr);
}

void FakeWindowSystem::runPosted() {
    // A queue that empties within 1000 tasks passes; one still holding work after that throws
    // instead of looping forever.
    for (int turn = 0; turn < 1000 && !posted_.empty(); ++turn) {
        auto task = std::move(posted_.front());
        posted_.pop_front();
        task();
    }
    if (!posted_.empty()) {
        throw std::runtime_error("posted tasks keep queueing more tasks");
    }
}

// With delays of 100 and 300 ms, passing 200 runs the first and leaves 100 on the second. Due
// tasks are taken out before any runs, since one may call `postAfter` and invalidate the iterator.
void FakeWindowSystem::letTimePass(std::chrono::milliseconds time) {
    std::vector<std::function<void()>> due;
    for (auto timed = timed_.begin(); timed != timed_.end();) {
        if (timed->first <= time) {
            due.push_back(std::move(timed->second));
            timed = timed_.erase(timed);
        } else {
            timed->first -= time;
            ++timed;
        }
    }
    for (auto& task : due) {
        task();
    }
}

}  // namespace quorla::fake
