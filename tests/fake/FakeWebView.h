#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ports/WebViewConfig.h"
#include "ports/WebViewDelegates.h"
#include "ports/WebViewPort.h"

namespace quorla::fake {

// A web view without an engine: tests set what it reports and read what it was asked.
class FakeWebView final : public WebViewPort {
public:
    FakeWebView(WebViewConfig config, const WebViewDelegates& delegates,
                std::vector<FakeWebView*>& alive);
    ~FakeWebView() override;

    std::optional<std::string> uri() const override { return uri_; }
    std::string title() const override { return title_; }
    bool isLoading() const override { return loading_; }
    std::optional<Color> pageBackground() const override { return background_; }
    bool canGoBack() const override { return !history_.empty(); }
    bool canGoForward() const override { return canGoForward_; }
    bool canUndo() const override { return canUndo_; }
    bool canRedo() const override { return canRedo_; }
    double loadProgress() const override { return progress_; }
    void print() override { ++prints_; }
    void holdUserInput(bool held) override { userInputHeld = held; }
    bool userInputHeld = false;
    // How the page answers when asked whether it may go.
    enum class Leaving {
        // No beforeunload handler: it may go at once, as the engine lets it.
        atOnce,
        // Its question is asked, and the user's answer is the page's.
        asks,
        // Stuck in a loop or waiting on an alert: it does not answer until the test does.
        never,
    };
    void askToLeave(std::function<void(bool mayLeave)> answer) override;
    Leaving leaving = Leaving::atOnce;
    int leaveAsks() const { return leaveAsks_; }
    // The asks a page that never answers holds, oldest first.
    std::vector<std::function<void(bool mayLeave)>> heldLeaveAsks;
    // The page asks its question before it is left, as when it navigates away on its own;
    // the user's answer is returned to `answered` when given.
    void askQuestion(std::function<void(bool leave)> answered = nullptr);
    // The user clicks in the page.
    void touch() { delegates_.ui.webViewUserTouchedPage(); }
    void goBack() override;
    void load(const PageRequest& request) override;
    void loadHtml(const std::string& html) override;
    void reload() override { ++reloads_; }
    // The engine may tell of the stopped load's failure at once, or not at all.
    void stopLoading() override;
    bool failsWhenStopped = false;
    void goForward() override { ++goForwardCount_; }
    std::optional<PageHistory> history() const override { return pageHistory; }
    // What the engine's list holds, as a test sets it.
    std::optional<PageHistory> pageHistory;
    // Records the list; it is taken when it is `takenHistory`, and then its current page is
    // `historyCurrentPage`.
    bool restoreHistory(const std::string& state, const std::string& page) override {
        restoredHistories.push_back({state, page});
        return state == takenHistory && page == historyCurrentPage;
    }
    std::string takenHistory;
    std::string historyCurrentPage;
    struct RestoredHistory {
        std::string state;
        std::string page;
    };
    std::vector<RestoredHistory> restoredHistories;
    void runScript(const std::string& script) override { scripts_.push_back(script); }
    double zoomLevel() const override { return zoom_; }
    void setZoomLevel(double level) override { zoom_ = level; }
    void executeEditingCommand(EditingCommand command) override {
        editingCommands_.push_back(command);
    }
    bool isPrimaryButtonDown() const override { return primaryButtonDown; }
    bool primaryButtonDown = false;

    // What the engine would report, each followed by its notification.
    void navigate(const std::string& uri);
    // A URL change that leaves nothing to go back to (the first page still loading).
    void replaceUri(const std::string& uri);
    void setTitle(const std::string& title);
    void setLoading(bool loading) { loading_ = loading; }
    // The engine's history, editor and load progress, then its notification.
    void setNavigationState(bool canGoForward, bool canUndo, bool canRedo, double progress);
    void setPageBackground(std::optional<Color> color);
    void finish();
    // The page being loaded is shown: the engine's first word of a load, as far as the
    // application hears.
    void commit() { delegates_.load.webViewDidCommit(); }
    // An engine that shows nothing yet, or whose history is empty.
    void forgetUri() { uri_.reset(); }

    // Asks the delegate as the engine would, and carries out the answer's follow-up.
    NavigationVerdict decide(const NavigationAction& action);
    NavigationDelegate& navigation() { return delegates_.navigation; }
    PageLoadObserver& pageLoad() { return delegates_.load; }

    const WebViewConfig& config() const { return config_; }
    const std::vector<std::string>& htmlLoads() const { return htmlLoads_; }
    int reloads() const { return reloads_; }
    int goForwardCount() const { return goForwardCount_; }
    const std::vector<std::string>& scripts() const { return scripts_; }
    const std::vector<EditingCommand>& editingCommands() const { return editingCommands_; }
    int stops() const { return stops_; }
    const std::vector<PageRequest>& loads() const { return loads_; }
    int goBackCount() const { return goBackCount_; }
    int prints() const { return prints_; }

private:
    WebViewConfig config_;
    WebViewDelegates delegates_;
    std::vector<FakeWebView*>& alive_;
    std::optional<std::string> uri_;
    std::vector<std::string> history_;
    std::string title_;
    bool loading_ = false;
    bool canGoForward_ = false;
    bool canUndo_ = false;
    bool canRedo_ = false;
    double progress_ = 0;
    int prints_ = 0;
    int leaveAsks_ = 0;
    std::optional<Color> background_;
    std::vector<PageRequest> loads_;
    int goBackCount_ = 0;
    std::vector<std::string> htmlLoads_;
    int reloads_ = 0;
    int stops_ = 0;
    int goForwardCount_ = 0;
    std::vector<std::string> scripts_;
    double zoom_ = 1.0;
    std::vector<EditingCommand> editingCommands_;
};

}  // namespace quorla::fake
