#pragma once

#include <optional>
#include <string>

#include "core/StudioWebView.h"
#include "values/Url.h"

namespace quorla {

// A window's first page, and the one page asked for from outside (a link, a notification's
// click) before the engine told of it. The engine can lose both of two loads asked of it
// before it started the first, so such a page waits until the first page committed or
// failed; and a window brought back at launch holds its first load until the launch's links
// were handled, so that a link to its book replaces the page it opens at and the engine is
// asked for one page, not two.
class FirstPageLoad {
public:
    explicit FirstPageLoad(StudioWebView& view) : view_(view) {}
    FirstPageLoad(const FirstPageLoad&) = delete;
    FirstPageLoad& operator=(const FirstPageLoad&) = delete;

    // The window opens at `first`: loaded now, or when start() is called if `held`. A held
    // window brought back with its back/forward list (`history`, in the engine's own form)
    // gets the list back when its page goes to the engine.
    void open(const Url& first, bool held, std::string history = {});
    // A held first page goes to the engine; nothing otherwise.
    void start();
    // The page the window opens at while it is held; none once it went to the engine.
    const std::optional<Url>& held() const { return held_; }
    // Loads a page asked for from outside: in place of a held first page, once the first page
    // was told of, or now when it was. A later page asked for while one waits replaces it.
    void load(const Url& url);
    // The engine told of the first page (it committed or failed): a page that waited for it
    // goes now. True when one went.
    bool told();

private:
    enum class State { held, withEngine, told };

    StudioWebView& view_;
    State state_ = State::told;
    std::optional<Url> held_;
    std::optional<Url> waiting_;
    std::string history_;
};

}  // namespace quorla
