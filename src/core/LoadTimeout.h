#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "core/WeakSelf.h"
#include "ports/PageLoadObserver.h"
#include "ports/WebViewPort.h"
#include "ports/WindowSystemPort.h"
#include "values/LoadError.h"
#include "values/PageRequest.h"

namespace quorla {

// A load of the application's own that has shown nothing when its time is up is given up, the
// way the engine gives up on a dead connection, so the window shows its error page rather than
// waiting on a site that does not answer.
class LoadTimeout {
public:
    static constexpr const char* description = "The request timed out.";

    // Told of a load that timed out as of any failed load. `limit`, when given, is every load's
    // time instead of the one its request asks for.
    LoadTimeout(WindowSystemPort& clock, WebViewPort& page, PageLoadObserver& observer,
                std::optional<std::chrono::milliseconds> limit = std::nullopt);
    LoadTimeout(const LoadTimeout&) = delete;
    LoadTimeout& operator=(const LoadTimeout&) = delete;

    // The application starts a load: its time starts, and a load timed before is not any more.
    void started(const PageRequest& request);
    // A page committed: nothing is waited for any more.
    void committed();
    // A load failed, and nothing is waited for any more. The failure to tell of: ours, when the
    // engine's comes from the stop we made because the time was up.
    LoadError failed(const LoadError& error);

private:
    void stopWaiting();
    void expired(std::uint64_t generation);

    WindowSystemPort& clock_;
    WebViewPort& page_;
    PageLoadObserver& observer_;
    std::optional<std::chrono::milliseconds> limit_;
    // Counts the waits begun and ended, so a wait that ended early does nothing when its time
    // comes: only the wait of the current count is still running.
    std::uint64_t generation_ = 0;
    bool stopping_ = false;
    std::string uri_;
    WeakSelf<LoadTimeout> weakSelf_{*this};
};

}  // namespace quorla
