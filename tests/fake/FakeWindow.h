/*
 * Stands in for a native window by keeping what it is told in plain fields and lists, which tests
 * then read back. Calls from the code under test come in through the port overrides. Calls that
 * play the user or the windowing system go out through the observer given at construction. The
 * sign-in bar, find bar and downloads view are the window itself, so the three port getters return
 * the same object. The observer and the `alive` list are held by reference and must outlive the
 * window.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FakeWebView.h"
#include "ports/WindowConfig.h"
#include "ports/WindowObserver.h"
#include "ports/WindowPort.h"

namespace quorla::fake {

// A window without a screen; it plays its bars' parts itself.
class FakeWindow final : public WindowPort,
                         public SignInBarPort,
                         public FindBarPort,
                         public DownloadsViewPort {
public:
    FakeWindow(WindowConfig config, std::unique_ptr<FakeWebView> content, WindowObserver& observer,
               std::vector<FakeWindow*>& alive);
    ~FakeWindow() override;

    WebViewPort& webView() override { return *content_; }
    SignInBarPort& signInBar() override { return *this; }
    FindBarPort& findBar() override { return *this; }
    DownloadsViewPort& downloadsView() override { return *this; }

    void setTitle(const std::string& title) override { title_ = title; }
    std::string title() const override { return title_; }
    void setBackground(const Color& color) override { background_ = color; }
    void present() override;
    bool isVisible() const override { return visible_; }
    std::optional<Point> topLeft() const override { return topLeft_; }
    void setTopLeft(const Point& point) override { topLeft_ = point; }
    void showSignInBar(const std::string& message, const std::string& cancelLabel,
                       std::function<void()> onCancel) override;
    void hideSignInBar() override;
    void close() override;
    // Holds what `resize` last stored; minimizing, maximizing and going fullscreen leave it alone.
    WindowFrame frame() const override { return frame_; }
    void minimize() override { calls_.push_back("minimize"); }
    void toggleMaximized() override { calls_.push_back("toggleMaximized"); }
    // Just recorded: the observer hears nothing until a test calls `enterFullscreen`, so a test of
    // the whole round trip needs both.
    void toggleFullscreen() override { calls_.push_back("toggleFullscreen"); }
    void showFindBar() override { calls_.push_back("showFindBar"); }
    bool isTitlebarIntegrated() const override { return integrated_; }
    void setTitlebarIntegrated(bool integrated) override {
        // Logged even when the value stays the same, so setting true twice leaves two "integrate"
        // entries in `calls()`.
        integrated_ = integrated;
        calls_.push_back(integrated ? "integrate" : "unintegrate");
    }
    void beginMove() override { ++moves; }
    void showMenus(const NativeMenu& menus) override { ownMenus = menus; }
    void setCommandEnabled(MenuCommand command, bool enabled) override {
        enabledCommands[command] = enabled;
    }
    void showNotice(const std::string& text) override { notices.push_back(text); }
    // An empty fraction is stored as an entry too, so the list keeps the whole sequence, such as
    // 0.5 followed by nothing.
    void showLoadProgress(std::optional<double> fraction) override {
        loadProgress.push_back(fraction);
    }
    // What the window's own menu bar shows, and which of its commands can act.
    std::optional<NativeMenu> ownMenus;
    // Keeps the latest state per command. A command that was never set has no entry, and looking
    // it up with `[]` would add one as false.
    std::map<MenuCommand, bool> enabledCommands;
    std::vector<std::string> notices;
    std::vector<std::optional<double>> loadProgress;
    void enterFullscreen(bool fullscreen) { observer_.windowFullscreenChanged(fullscreen); }
    void showDownloads(const std::vector<DownloadRow>& rows) override {
        // Replaces the earlier list, so a row missing from `rows` is gone from `downloads`.
        downloads = rows;
        ++downloadsShown;
    }
    // Succeeds while the title bar is standard and returns false once it is integrated. The
    // attempt is counted either way.
    bool revealDownloads() override {
        ++downloadsRevealed;
        return !isTitlebarIntegrated();
    }
    // The list as last shown, newest first; how often it was shown and opened.
    std::vector<DownloadRow> downloads;
    int downloadsShown = 0;
    int downloadsRevealed = 0;
    int moves = 0;
    const std::vector<std::string>& calls() const { return calls_; }

    // The user presses the bar's button.
    void pressSignInBarCancel();
    const std::optional<std::string>& signInBarText() const { return signInBar_; }

    // The user asks to close the window (its close button).
    void requestClose() { observer_.windowShouldClose(); }
    // The user resized the window, or maximised it.
    void resize(const WindowFrame& frame) {
        // Stored before the observer is told, so an observer that asks for `frame()` during the
        // call gets the new one.
        frame_ = frame;
        observer_.windowFrameChanged();
    }
    // Tells the observer and nothing more; which window the window system reports as key is set
    // separately, with `setKeyWindow`.
    void becomeKey() { observer_.windowDidBecomeKey(); }
    void setVisible(bool visible) { visible_ = visible; }
    // Unlike `setTopLeft`, this can also clear the position, as on a system that does not report
    // where windows are.
    void placeAt(std::optional<Point> point) { topLeft_ = point; }

    const WindowConfig& config() const { return config_; }
    FakeWebView& content() { return *content_; }
    const Color& background() const { return background_; }
    int presentCount() const { return presentCount_; }

private:
    // Goes last: the window's owner may still reach the view while the window closes.
    std::unique_ptr<FakeWebView> content_;
    WindowConfig config_;
    WindowObserver& observer_;
    std::vector<FakeWindow*>& alive_;
    std::string title_;
    Color background_;
    bool visible_ = false;
    std::optional<Point> topLeft_;
    int presentCount_ = 0;
    std::optional<std::string> signInBar_;
    std::function<void()> onSignInCancel_;
    std::vector<std::string> calls_;
    bool integrated_ = false;
    WindowFrame frame_;
};

}  // namespace quorla::fake
