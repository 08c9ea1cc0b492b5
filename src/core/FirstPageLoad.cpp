#include "core/FirstPageLoad.h"

#include <utility>

namespace quorla {

void FirstPageLoad::open(const Url& first) {
    state_ = State::withEngine;
    view_.load(first);
}

void FirstPageLoad::load(const Url& url) {
    switch (state_) {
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
    state_ = State::told;
    const auto waiting = std::exchange(waiting_, std::nullopt);
    if (!waiting) {
        return false;
    }
    view_.load(*waiting);
    return true;
}

}  // namespace quorla
