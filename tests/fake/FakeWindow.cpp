#include "FakeWindow.h"

#include <algorithm>

namespace quorla::fake {

FakeWindow::FakeWindow(WindowConfig config, WebViewPort& content, WindowObserver& observer,
                       std::vector<FakeWindow*>& alive)
    : config_(std::move(config)),
      content_(content),
      observer_(observer),
      alive_(alive),
      title_(config_.title),
      background_(config_.background),
      topLeft_(Point{100, 50}) {
    alive_.push_back(this);
}

FakeWindow::~FakeWindow() {
    std::erase(alive_, this);
}

void FakeWindow::present() {
    ++presentCount_;
    visible_ = true;
}

void FakeWindow::close() {
    visible_ = false;
    observer_.windowWillClose();
}

}  // namespace quorla::fake
