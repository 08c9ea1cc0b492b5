/*
 * Simulates a native window by keeping its state in members and reporting closing to its observer.
 * The window is listed in the shared alive list from construction to destruction, so that list
 * must outlive it. Closing does not remove it from there.
 */
#include "FakeWindow.h"

#include <algorithm>

namespace quorla::fake {

FakeWindow::FakeWindow(WindowConfig config, std::unique_ptr<FakeWebView> content,
                       WindowObserver& observer, std::vector<FakeWindow*>& alive)
    : content_(std::move(content)),
      config_(std::move(config)),
      observer_(observer),
      alive_(alive),
      title_(config_.title),
      background_(config_.background),
      topLeft_(Point{100, 50}),
      frame_(config_.frame.value_or(WindowFrame{config_.width, config_.height})) {
    alive_.push_back(this);
}

FakeWindow::~FakeWindow() {
    std::erase(alive_, this);
}

void FakeWindow::present() {
    ++presentCount_;
    visible_ = true;
}

void FakeWindow::showSignInBar(const std::string& message, const std::string& cancelLabel,
                               std::function<void()> onCancel) {
    // Message and button label are joined for easy comparison: "Waiting" and "Cancel" give
    // "Waiting [Cancel]".
    signInBar_ = message + " [" + cancelLabel + "]";
    onSignInCancel_ = std::move(onCancel);
}

void FakeWindow::hideSignInBar() {
    signInBar_.reset();
    onSignInCancel_ = nullptr;
}

void FakeWindow::pressSignInBarCancel() {
    if (onSignInCancel_) {
        // Calls a copy, since the callback may hide the bar, which clears the member while it is
        // still running.
        const auto onCancel = onSignInCancel_;
        onCancel();
    }
}

void FakeWindow::close() {
    calls_.push_back("close");
    visible_ = false;
    observer_.windowWillClose();
}

}  // namespace quorla::fake
