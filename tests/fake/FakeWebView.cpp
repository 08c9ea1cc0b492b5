/*
 * Plays the engine's part by changing its own state first and then calling the matching delegate,
 * so a delegate that reads back through the port finds the new value. Addresses left behind pile
 * up in a history that `goBack` pops. The view also enters itself in the caller's list and takes
 * itself out when destroyed, so that list, held by reference, must outlive it.
 */
#include "FakeWebView.h"

#include <algorithm>

namespace quorla::fake {

FakeWebView::FakeWebView(WebViewConfig config, const WebViewDelegates& delegates,
                         std::vector<FakeWebView*>& alive)
    : config_(std::move(config)), delegates_(delegates), alive_(alive) {
    alive_.push_back(this);
}

FakeWebView::~FakeWebView() {
    std::erase(alive_, this);
}

void FakeWebView::goBack() {
    ++goBackCount_;
    // With nothing to go back to, the attempt is counted but no delegate hears of it.
    if (history_.empty()) {
        return;
    }
    uri_ = history_.back();
    history_.pop_back();
    delegates_.load.webViewURLChanged();
}

void FakeWebView::load(const PageRequest& request) {
    loads_.push_back(request);
    // As the engine's port does, so the load counts as the main frame's.
    delegates_.navigation.mainFrameLoadStarting(request.url);
    navigate(request.url.string());
}

void FakeWebView::loadHtml(const std::string& html) {
    htmlLoads_.push_back(html);
    // The page shown before goes into the history, so `canGoBack` turns true if there was one.
    navigate("about:blank");
    delegates_.load.webViewDidCommit();
}

void FakeWebView::stopLoading() {
    ++stops_;
    if (failsWhenStopped) {
        delegates_.load.webViewDidFailLoad(
            LoadError{LoadError::Kind::cancelled, "Load cancelled", uri_, false});
    }
}

NavigationVerdict FakeWebView::decide(const NavigationAction& action) {
    NavigationDecision decision = delegates_.navigation.decideNavigationAction(action);
    // The follow-up is optional and runs before the verdict is returned to the test.
    if (decision.then) {
        decision.then();
    }
    return decision.verdict;
}

void FakeWebView::navigate(const std::string& uri) {
    // The first address has no predecessor to keep: after "a" and then "b", the history holds just
    // "a".
    if (uri_) {
        history_.push_back(*uri_);
    }
    uri_ = uri;
    delegates_.load.webViewURLChanged();
}

void FakeWebView::replaceUri(const std::string& uri) {
    uri_ = uri;
    delegates_.load.webViewURLChanged();
}

void FakeWebView::setTitle(const std::string& title) {
    title_ = title;
    delegates_.load.webViewTitleChanged();
}

void FakeWebView::setPageBackground(std::optional<Color> color) {
    background_ = color;
    delegates_.load.webViewPageBackgroundChanged();
}

void FakeWebView::askToLeave(std::function<void(bool mayLeave)> answer) {
    ++leaveAsks_;
    switch (leaving) {
        case Leaving::atOnce:
            answer(true);
            break;
        case Leaving::asks:
            askQuestion(std::move(answer));
            break;
        case Leaving::never:
            heldLeaveAsks.push_back(std::move(answer));
            break;
    }
}

void FakeWebView::askQuestion(std::function<void(bool leave)> answered) {
    ScriptDialog question;
    question.kind = ScriptDialog::Kind::beforeUnload;
    question.message = "unsaved";
    delegates_.ui.webViewRunScriptDialog(
        question, [answered = std::move(answered)](const ScriptDialogAnswer& answer) {
            // Empty when the page asks on its own account and nobody waits for the answer.
            if (answered) {
                answered(answer.confirmed);
            }
        });
}

void FakeWebView::finish() {
    loading_ = false;
    delegates_.load.webViewDidFinish();
}

void FakeWebView::setNavigationState(bool canGoForward, bool canUndo, bool canRedo,
                                     double progress) {
    canGoForward_ = canGoForward;
    canUndo_ = canUndo;
    canRedo_ = canRedo;
    progress_ = progress;
    delegates_.load.webViewNavigationStateChanged();
}

}  // namespace quorla::fake
