#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/BridgeHandler.h"
#include "core/DesktopNotifications.h"
#include "core/DesktopSignIn.h"
#include "core/ErrorPage.h"
#include "core/FirstPageLoad.h"
#include "core/KeptWindow.h"
#include "core/LoadIndicator.h"
#include "core/NavigationFollowUps.h"
#include "core/NavigationPolicy.h"
#include "core/PageDialogs.h"
#include "core/PageLeave.h"
#include "core/PageState.h"
#include "core/Site.h"
#include "core/StudioWebView.h"
#include "core/WeakSelf.h"
#include "core/WindowCommands.h"
#include "core/WindowDownloads.h"
#include "core/WindowServices.h"
#include "ports/DownloadHandler.h"
#include "ports/NavigationDelegate.h"
#include "ports/PageLoadObserver.h"
#include "ports/PageUIDelegate.h"
#include "ports/ScriptMessageHandler.h"
#include "ports/WindowObserver.h"
#include "ports/WindowPort.h"
#include "values/Color.h"
#include "values/MenuCommand.h"
#include "values/SavedWindow.h"

namespace quorla {

// Owns one studio window and its web view, and wires the window's pieces to them: what the
// page and the window report goes to the piece whose job it is (navigation and its follow-up,
// the page's dialogs, downloads, what is kept for the next run, the error page), and the
// window is kept in step with the page.
class StudioWindowController final : public WindowObserver,
                                     public PageLoadObserver,
                                     public NavigationDelegate,
                                     public PageUIDelegate,
                                     public ScriptMessageHandler,
                                     public DownloadHandler {
public:
    // The window colour until the page supplies one: #121315.
    static constexpr Color studioCanvas{18.0 / 255, 19.0 / 255, 21.0 / 255, 1.0};
    static constexpr const char* defaultTitle = "Quorla Studio";
    static constexpr const char* fullscreenNotice = "Press F11 to exit full screen";

    // Builds the hidden window and starts loading the first page; a window of the last run
    // comes back with its frame and zoom, and holds its first page until startFirstLoad().
    StudioWindowController(const Url& url, WindowServices services,
                           const std::optional<SavedWindow>& restored = std::nullopt);
    ~StudioWindowController() override;
    StudioWindowController(const StudioWindowController&) = delete;
    StudioWindowController& operator=(const StudioWindowController&) = delete;

    StudioWebView& webView() { return webView_; }
    const StudioWebView& webView() const { return webView_; }
    WindowPort* window() { return window_.get(); }
    // Upper-case UUID text; notifications carry it to find the window again.
    const std::string& id() const { return id_; }
    WindowServices& services() { return services_; }
    const Site& site() const { return services_.site; }

    // What the page shows outside its window.
    PageState& page() { return page_; }
    const PageState& page() const { return page_; }

    // Told when the window is about to close; the owner then lets go of us.
    std::function<void(StudioWindowController&)> onClose;

    void showWindow();
    // Lets the page ask the user before the window closes; closes it when it may go. A page
    // waiting on one of its dialogs cannot ask: the dialog is dismissed and the window closes.
    void requestClose();
    // Whether the page may be left.
    PageLeave& pageLeave() { return pageLeave_; }
    // The window as it is kept for the next run: none while it has shown no page of the site.
    std::optional<SavedWindow> savedWindow();
    // When the window last came to the front, as a number that grows with each time.
    std::uint64_t raisedAt() const { return kept_.raisedAt(); }
    // Brings the window forward and shows the site path in it, unless it already does.
    void reveal(const std::optional<std::string>& path);
    // A window of the last run loads the page it holds (the launch's links were handled).
    void startFirstLoad() { firstLoad_.start(); }
    // The page the window shows, or opens at while its first page is held; none before.
    std::optional<Url> address() const;
    // Brings the window forward with its downloads list open; false when it has no place
    // to open the list from.
    bool revealDownloads();
    bool isKeyWindow() const { return services_.windowSystem.keyWindow() == window_.get(); }
    DialogPort& dialogs() { return *dialogs_; }
    // The network came back: a window showing the error page tries again.
    void networkBecameAvailable();
    // The window's sign-in, made on first use.
    DesktopSignIn& signIn();

    // What the page's bridge messages may act on, and where its notifications come from.
    BridgeHandler::Target bridgeTarget();
    DesktopNotifications::Source notificationSource() const;

    // What the window's menus and keys do.
    WindowCommands& commands() { return commands_; }

    void windowShouldClose() override { requestClose(); }
    void windowWillClose() override;
    void windowFrameChanged() override;
    void windowDidBecomeKey() override;
    bool windowPerformAction(MenuCommand command) override { return commands_.perform(command); }
    void windowFullscreenChanged(bool fullscreen) override;
    void windowMenusApproached() override { webViewNavigationStateChanged(); }
    void windowDownloadAction(int id, DownloadAction action) override;

    void webViewURLChanged() override;
    void webViewTitleChanged() override;
    void webViewPageBackgroundChanged() override;
    void webViewDidFinish() override;
    void webViewDidCommit() override;
    void webViewDidCommitPostForm() override;
    void webViewDidFailLoad(const LoadError& error) override;
    void webViewWebContentProcessDidTerminate() override;
    void webViewNavigationStateChanged() override;
    void webViewDidReceiveScriptMessage(const ScriptMessage& message) override;
    std::vector<size_t> webViewWillOpenContextMenu(
        const std::vector<ContextMenuEntry>& entries) override {
        return StudioWebView::trimContextMenu(entries);
    }
    void webViewRunScriptDialog(const ScriptDialog& dialog,
                                std::function<void(ScriptDialogAnswer)> answer) override;
    void webViewRunOpenPanel(
        const DialogPort::OpenPanel& panel,
        std::function<void(std::optional<std::vector<std::string>>)> answer) override;
    void webViewRequestMediaCapture(const std::string& protocol, const std::string& host,
                                    MediaDevices devices,
                                    std::function<void(bool allowed)> answer) override;
    void webViewUserTouchedPage() override { pageDialogs_.userTouched(); }
    bool webViewPrintDialogOpening(bool pageAsked) override {
        return pageDialogs_.printDialogOpening(pageAsked);
    }
    void webViewPrintDialogClosed() override { pageDialogs_.printDialogClosed(); }
    std::shared_ptr<DownloadDelegate> webViewDownloadStarted(
        std::shared_ptr<DownloadPort> download) override;

    NavigationDecision decideNavigationAction(const NavigationAction& action) override;
    NavigationDecision decideNavigationResponse(const NavigationResponse& response) override;
    NavigationDecision decideNewWindowRequest(const NavigationAction& action) override;
    void frameReported(const FrameReport& report) override;
    void mainFrameLoadStarting(const Url& url) override;

private:
    void applyPageBackground();
    void pageCommitted();
    // The page is kept for the next run when it is a page of the site.
    void notePage();

    WindowServices services_;
    std::string id_;
    // Owns the engine's view, so it is made first and goes last.
    std::unique_ptr<WindowPort> window_;
    StudioWebView webView_;
    // Declared after the window it shows its bar in, so it goes first.
    std::shared_ptr<DesktopSignIn> signIn_;
    // Declared after the window it attaches its dialogs to, so it goes first.
    std::unique_ptr<DialogPort> dialogs_;
    // Declared after the dialogs its question is shown in, so it goes first: whoever waits
    // on the page then hears it may go, not that the dismissed question stayed.
    PageLeave pageLeave_;
    // Lets downloads, which may outlive the window, notice that it is gone.
    WeakSelf<StudioWindowController> weakSelf_{*this};
    NavigationPolicy policy_;
    PageState page_;
    ErrorPage errorPage_;
    LoadIndicator loadIndicator_;
    WindowCommands commands_;
    KeptWindow kept_;
    FirstPageLoad firstLoad_{webView_};
    NavigationFollowUps followUps_;
    // Declared after the dialogs it shows and the page leave it asks, so it goes first.
    PageDialogs pageDialogs_;
    // Last, so it goes first: a download that outlives the window then finds no dialogs.
    WindowDownloads downloads_;
};

}  // namespace quorla
