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
    for (int turn = 0; turn < 1000 && !posted_.empty(); ++turn) {
        auto task = std::move(posted_.front());
        posted_.pop_front();
        task();
    }
    if (!posted_.empty()) {
        throw std::runtime_error("posted tasks keep queueing more tasks");
    }
}

}  // namespace quorla::fake
