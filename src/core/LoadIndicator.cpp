/*
 * Delays the progress display with a posted callback, and uses the number in load_ to tell whether
 * the load it was posted for is still running.
 */
#include "core/LoadIndicator.h"

namespace quorla {

void LoadIndicator::update(bool loading, double progress) {
    progress_ = progress;
    if (!loading) {
        if (loading_) {
            // A wait posted while this was 0 later finds 1 and does nothing, even if another load
            // has begun.
            ++*load_;
        }
        loading_ = false;
        if (shown_ && window_ != nullptr) {
            window_->showLoadProgress(std::nullopt);
        }
        shown_ = false;
        return;
    }
    if (shown_) {
        show();
        return;
    }
    if (loading_) {
        return;  // already waiting
    }
    loading_ = true;
    std::weak_ptr<int> load = load_;
    const int which = *load_;
    windowSystem_.postAfter(delay, [this, load, which] {
        const auto current = load.lock();
        // The lock fails once the indicator is gone, and testing it first keeps the callback from
        // touching this.
        if (current && *current == which && loading_) {
            shown_ = true;
            show();
        }
    });
}

void LoadIndicator::show() {
    if (window_ != nullptr) {
        window_->showLoadProgress(progress_);
    }
}

}  // namespace quorla
