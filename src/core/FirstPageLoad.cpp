/*
 * Passes a window's page requests to the view according to a three-way state, so that a page asked
 * for while the first is unanswered is stored rather than loaded.
 */
#include "core/FirstPageLoad.h"

#include <utility>

namespace quorla {

void FirstPageLoad::open(const Url& first, bool held, std::string history) {
    if (held) {
        state_ = State::held;
        held_ = first;
        history_ = std::move(history);
        return;
    }
    state_ = State::withEngine;
    view_.load(first);
}

void FirstPageLoad::start() {
    if (state_ != State::held) {
        return;
    }
    state_ = State::withEngine;
    // Emptying held_ makes held() report none from here on; the dereference relies on open()
    // filling it whenever it sets the held state.
    const Url first = *std::exchange(held_, std::nullopt);
    view_.load(first, std::exchange(history_, {}));
}

void FirstPageLoad::load(const Url& url) {
    switch (state_) {
        case State::held:
            held_ = url;
            break;
        case State::withEngine:
            waiting_ = url;
            break;
        case State::told:
            view_.load(url);
            break;
    }
}

bool FirstPageLoad::told() {
    if (state_ != State::withEngine) {
        return false;
    }
    // Set before the load below, so the waiting page's own commit finds this state and returns
    // false.
    state_ = State::told;
    const auto waiting = std::exchange(waiting_, std::nullopt);
    if (!waiting) {
        return false;
    }
    view_.load(*waiting);
    return true;
}

}  // namespace quorla
