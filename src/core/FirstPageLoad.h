#pragma once

#include <optional>

#include "core/StudioWebView.h"
#include "values/Url.h"

namespace quorla {

// A window's first page, and the one page asked for from outside (a link, a notification's
// click) before the engine told of it. The engine can lose both of two loads asked of it
// before it started the first, so such a page waits until the first page committed or
// failed.
class FirstPageLoad {
public:
    explicit FirstPageLoad(StudioWebView& view) : view_(view) {}
    FirstPageLoad(const FirstPageLoad&) = delete;
    FirstPageLoad& operator=(const FirstPageLoad&) = delete;

    // The window opens at `first`.
    void open(const Url& first);
    // Loads a page asked for from outside: once the first page was told of, or now when it
    // was. A later page asked for while one waits replaces it.
    void load(const Url& url);
    // The engine told of the first page (it committed or failed): a page that waited for it
    // goes now. True when one went.
    bool told();

private:
    enum class State { withEngine, told };

    StudioWebView& view_;
    State state_ = State::told;
    std::optional<Url> waiting_;
};

}  // namespace quorla
