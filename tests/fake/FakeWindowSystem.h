#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "FakeDialogs.h"
#include "FakeWebView.h"
#include "FakeWindow.h"
#include "ports/WindowSystemPort.h"

namespace quorla::fake {

// Creates fakes and keeps a list of the ones still alive, so tests can find the
// window a controller made and check that closed windows were freed.
class FakeWindowSystem final : public WindowSystemPort {
public:
    std::unique_ptr<WindowPort> createWindow(const WindowConfig& config,
                                             const WebViewConfig& webViewConfig,
                                             WindowObserver& observer,
                                             const WebViewDelegates& delegates) override;
    std::unique_ptr<DialogPort> createDialogs(WindowPort* parent) override;
    WindowPort* keyWindow() override { return keyWindow_; }
    void activateApplication() override { ++activations_; }
    void post(std::function<void()> task) override { posted_.push_back(std::move(task)); }
    // Kept until the test lets the time pass.
    void startDownload(
        const std::string& url,
        std::function<std::shared_ptr<DownloadDelegate>(std::shared_ptr<DownloadPort>)> attach)
        override {
        startedDownloads.push_back({url, std::move(attach)});
    }
    // Downloads started outside a page, with who to tell of the engine's download.
    std::vector<std::pair<std::string, std::function<std::shared_ptr<DownloadDelegate>(
                                           std::shared_ptr<DownloadPort>)>>>
        startedDownloads;
    void postAfter(std::chrono::milliseconds delay, std::function<void()> task) override {
        timed_.push_back({delay, std::move(task)});
    }
    // Runs every task whose time has come by then.
    void letTimePass(std::chrono::milliseconds time);

    // Runs queued tasks, including ones queued meanwhile, up to a bound.
    void runPosted();
    void setKeyWindow(WindowPort* window) { keyWindow_ = window; }

    const std::vector<FakeWebView*>& webViews() const { return webViews_; }
    const std::vector<FakeWindow*>& windows() const { return windows_; }
    const std::vector<FakeDialogs*>& dialogs() const { return dialogs_; }
    int activations() const { return activations_; }
    size_t pendingTasks() const { return posted_.size(); }

private:
    std::vector<FakeWebView*> webViews_;
    std::vector<FakeWindow*> windows_;
    std::vector<FakeDialogs*> dialogs_;
    WindowPort* keyWindow_ = nullptr;
    int activations_ = 0;
    std::deque<std::function<void()>> posted_;
    std::vector<std::pair<std::chrono::milliseconds, std::function<void()>>> timed_;
};

}  // namespace quorla::fake
