#include "FakeWebView.h"

#include <algorithm>

namespace quorla::fake {

FakeWebView::FakeWebView(WebViewConfig config, WebViewObserver& observer,
                         NavigationDelegate& navigation, std::vector<FakeWebView*>& alive)
    : config_(std::move(config)), observer_(observer), navigation_(navigation), alive_(alive) {
    alive_.push_back(this);
}

FakeWebView::~FakeWebView() {
    std::erase(alive_, this);
}

void FakeWebView::goBack() {
    ++goBackCount_;
    if (history_.empty()) {
        return;
    }
    uri_ = history_.back();
    history_.pop_back();
    observer_.webViewURLChanged();
}

void FakeWebView::load(const PageRequest& request) {
    loads_.push_back(request);
    navigate(request.url.string());
}

void FakeWebView::loadHtml(const std::string& html) {
    htmlLoads_.push_back(html);
    navigate("about:blank");
    observer_.webViewDidCommit();
}

NavigationVerdict FakeWebView::decide(const NavigationAction& action) {
    NavigationDecision decision = navigation_.decideNavigationAction(action);
    if (decision.then) {
        decision.then();
    }
    return decision.verdict;
}

void FakeWebView::navigate(const std::string& uri) {
    if (uri_) {
        history_.push_back(*uri_);
    }
    uri_ = uri;
    observer_.webViewURLChanged();
}

void FakeWebView::replaceUri(const std::string& uri) {
    uri_ = uri;
    observer_.webViewURLChanged();
}

void FakeWebView::setTitle(const std::string& title) {
    title_ = title;
    observer_.webViewTitleChanged();
}

void FakeWebView::setPageBackground(std::optional<Color> color) {
    background_ = color;
    observer_.webViewPageBackgroundChanged();
}

void FakeWebView::finish() {
    loading_ = false;
    observer_.webViewDidFinish();
}

}  // namespace quorla::fake
