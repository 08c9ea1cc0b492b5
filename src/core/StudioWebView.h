#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/Url.h"
#include "ports/WebViewPort.h"

namespace quorla {

// The web view of a studio window: the engine's view plus the behaviours the
// studio adds to it.
class StudioWebView {
public:
    explicit StudioWebView(std::unique_ptr<WebViewPort> port);

    WebViewPort& port() { return *port_; }
    const WebViewPort& port() const { return *port_; }

    // The current URL, none before the first load or when the engine reports one
    // that does not parse.
    std::optional<Url> url() const;
    // Loads a page as the application's own request (default cache policy, time-out).
    void load(const Url& url);

private:
    std::unique_ptr<WebViewPort> port_;
};

}  // namespace quorla
