/*
 * Passes what the engine and the window report to the piece that holds the matching state, and
 * applies the answers to the window or the view. Navigation questions go to the policy, and the
 * follow-ups it returns are carried out separately. A commit updates the policy, the dialogs, the
 * page state and the error page before the page is noted for the next run; a failure passes
 * through the load time-out before an error page is considered. Closing waits for the page's
 * consent, and work that may finish later reaches this object only through a weak reference.
 */
#include "core/StudioWindowController.h"

#include <glib.h>

#include "core/Bridge.h"
#include "core/WebAuthenticationBroker.h"
#include "glib/GText.h"

namespace quorla {
namespace {

std::string newWindowId() {
    return glib::asciiUppercase(glib::randomUuid());
}

// The view gets the same canvas colour as the window around it, so the two match until a page
// supplies its own.
WebViewConfig webViewConfig() {
    WebViewConfig config;
    config.applicationName = "QuorlaDesktop";
    config.applicationVersion = Bridge::appVersion();
    config.elementFullscreen = true;
    config.inspectable = true;
    config.backForwardGestures = true;
    config.background = StudioWindowController::studioCanvas;
    return config;
}

// A restored frame wins over the last size given to a window. With neither, the frame stays empty
// and the config carries just the 1440 by 900 size and the 900 by 600 minimum.
WindowConfig windowConfig(const std::optional<SavedWindow>& restored,
                          const std::optional<WindowFrame>& newWindow) {
    WindowConfig config;
    // A window brought back keeps its own frame; any other opens at the size last given one.
    config.frame = restored ? std::optional(restored->frame) : newWindow;
    config.width = 1440;
    config.height = 900;
    config.minWidth = 900;
    config.minHeight = 600;
    config.title = StudioWindowController::defaultTitle;
    config.background = StudioWindowController::studioCanvas;
    return config;
}

}  // namespace

// Members are built in the order the header declares them, whatever the order of this list. The
// window comes before the pieces that take its pointer or its view, and it receives *this while
// those pieces do not exist yet, so it must not report events until construction is over.
StudioWindowController::StudioWindowController(const Url& url, WindowServices services,
                                               const std::optional<SavedWindow>& restored)
    : services_(services),
      id_(newWindowId()),
      window_(services.windowSystem.createWindow(
          windowConfig(restored, services.session.newWindowFrame()), webViewConfig(), *this,
          {*this, *this, *this, *this, *this})),
      webView_(window_->webView(), services.windowSystem, *this, services.loadTimeLimit),
      dialogs_(services.windowSystem.createDialogs(window_.get())),
      pageLeave_(webView_.port(), services.windowSystem),
      policy_(services.site),
      page_({services.windowSystem, services.menuBar, services.desktop, window_.get(), id_}),
      loadIndicator_(services.windowSystem, window_.get()),
      commands_({services.site, webView_, window_.get(), services.desktop, services.session,
                 [this] { requestClose(); }}),
      kept_(services.site, services.session, url, restored ? restored->history : std::string()),
      followUps_({services.site, webView_, services.opener, services.desktop,
                  [this](const Url& start) { signIn().start(start); }}),
      pageDialogs_({*dialogs_, pageLeave_, services.media, webView_, window_.get(), defaultTitle,
                    [this] { webViewNavigationStateChanged(); }, services.windowSystem,
                    [this](bool waits) { webView_.port().holdUserInput(waits); }}),
      downloads_(
          {services.downloads, services.downloadList, services.windowSystem, *window_, *dialogs_}) {
    webView_.attach(window_.get(), &services_.desktop);
    webViewNavigationStateChanged();
    // The zoom is set before the first page is opened. A restored window's page is then held,
    // while a new window passes false and an empty history.
    if (restored) {
        webView_.port().setZoomLevel(restored->zoom);
    }
    firstLoad_.open(url, restored.has_value(), restored ? restored->history : std::string());
}

StudioWindowController::~StudioWindowController() {
    // Downloads and page dialogs are destroyed before weakSelf_, so without this an answer given
    // during their teardown would still find a half-destroyed controller.
    weakSelf_.clear();
}

void StudioWindowController::requestClose() {
    if (pageDialogs_.pageWaitsOnADialog()) {
        pageDialogs_.windowClosing();
        // On a later turn: a print dialog's loop, which the engine runs itself, ends first.
        services_.windowSystem.post([weak = weakSelf_.ref()] {
            // By this turn the controller may be gone, in which case the reference gives null and
            // nothing is closed.
            StudioWindowController* self = weak.get();
            if (self != nullptr && self->window_) {
                self->window_->close();
            }
        });
        return;
    }
    // The answer may come much later or after the window is gone, hence the weak reference. An
    // answer of false leaves everything as it is.
    pageLeave_.ask([weak = weakSelf_.ref()](bool leave) {
        StudioWindowController* self = weak.get();
        if (leave && self != nullptr && self->window_) {
            self->window_->close();
        }
    });
}

std::optional<SavedWindow> StudioWindowController::savedWindow() {
    if (!window_) {
        return std::nullopt;
    }
    // Frame, zoom and history are read at the moment of the call; kept_ supplies the page and
    // decides whether there is anything to save.
    return kept_.saved(window_->frame(), webView_.port().zoomLevel(), webView_.port().history());
}

void StudioWindowController::notePage() {
    kept_.pageShown(webView_.url(), errorPage_.isShowing());
}

bool StudioWindowController::revealDownloads() {
    showWindow();
    return downloads_.reveal();
}

void StudioWindowController::windowDownloadAction(int id, DownloadAction action) {
    downloads_.act(id, action);
}

// Presenting may also lead to windowDidBecomeKey(), which counts a raise too. That does no harm,
// since the number only has to grow.
void StudioWindowController::showWindow() {
    if (window_) {
        window_->present();
        kept_.raised();
    }
}

// The window comes forward in every case; a missing path, one that is not a site path, or a window
// without an address ends there. With "/a?n=1#top" showing, "/a?n=1#end" loads nothing, while
// "/a?n=2" does.
void StudioWindowController::reveal(const std::optional<std::string>& path) {
    services_.windowSystem.activateApplication();
    showWindow();
    if (!path || !DesktopNotifications::isSitePath(*path)) {
        return;
    }
    const auto current = address();
    if (!current) {
        return;
    }
    const auto target = current->resolve(*path);
    // Checked again after resolving, because the result depends on the current address as well as
    // on the path.
    if (!target || !site().isStudio(target)) {
        return;
    }
    // Revealing the page already shown must not reload it; the fragment does not count.
    if (target->path() == current->path() && target->query() == current->query()) {
        return;
    }
    firstLoad_.load(*target);
    if (firstLoad_.held()) {
        // Quit before it loads, the window comes back at the page it was asked to show.
        kept_.pageShown(target, false);
    }
}

std::optional<Url> StudioWindowController::address() const {
    // A held page comes first, as the view has not been asked to load it yet.
    if (const auto& held = firstLoad_.held()) {
        return held;
    }
    return webView_.url();
}

DesktopSignIn& StudioWindowController::signIn() {
    if (!signIn_) {
        signIn_ = std::make_shared<DesktopSignIn>(
            webView_, window_.get(),
            DesktopSignIn::Services{services_.windowSystem, services_.random,
                                    services_.signInSessions, services_.site});
    }
    return *signIn_;
}

void StudioWindowController::windowDidBecomeKey() {
    kept_.raised();
    page_.windowBecameFront();
}

BridgeHandler::Target StudioWindowController::bridgeTarget() {
    return {site(), page_, webView_, services_.desktop, services_.log, notificationSource()};
}

DesktopNotifications::Source StudioWindowController::notificationSource() const {
    // The null check comes first: without a window, isKeyWindow() would compare null with null and
    // be true whenever no window is key.
    return {id_, window_ != nullptr && isKeyWindow(), services_.notifications};
}

void StudioWindowController::webViewDidReceiveScriptMessage(const ScriptMessage& message) {
    BridgeHandler::didReceive(message, bridgeTarget());
}

void StudioWindowController::windowWillClose() {
    // The next new window opens at the size this one closes at.
    services_.session.windowSized(window_->frame());
    downloads_.windowClosing();
    page_.windowClosing();
    // Last, because the owner may release this controller in the call; no member may be touched
    // after it.
    if (onClose) {
        onClose(*this);
    }
}

void StudioWindowController::windowFrameChanged() {
    services_.session.windowSized(window_->frame());
    services_.session.changed();
}

void StudioWindowController::webViewURLChanged() {
    const auto url = webView_.url();
    if (!url) {
        return;
    }
    // Follow-ups run before the loading check below, so a load one of them starts is already seen
    // there.
    for (const auto& followUp : policy_.decideAddressChange(*url, webView_.port().canGoBack())) {
        followUps_.carryOut(followUp);
    }
    // A page moving within itself commits nothing; a load's address is kept once committed.
    if (!webView_.port().isLoading()) {
        notePage();
    }
}

void StudioWindowController::webViewTitleChanged() {
    if (!window_) {
        return;
    }
    const std::string title = webView_.port().title();
    window_->setTitle(title.empty() ? defaultTitle : title);
}

void StudioWindowController::webViewPageBackgroundChanged() {
    applyPageBackground();
}

// A colour reported during the load was ignored by applyPageBackground(), so it is picked up here.
void StudioWindowController::webViewDidFinish() {
    applyPageBackground();
}

void StudioWindowController::webViewDidCommit() {
    // Stops the time-out for this load; the commit of a posted form leaves this step out.
    webView_.loadTimeout().committed();
    pageCommitted();
    firstLoad_.told();
}

void StudioWindowController::webViewDidCommitPostForm() {
    // Only the site's answer ends the post's wait.
    pageCommitted();
    firstLoad_.told();
}

// The error page must hear of the commit before notePage(), which asks whether it is showing;
// otherwise the new page would be noted with the previous page's state.
void StudioWindowController::pageCommitted() {
    policy_.pageCommitted();
    pageDialogs_.pageCommitted();
    page_.pageCommitted();
    errorPage_.pageCommitted();
    notePage();
}

void StudioWindowController::webViewDidFailLoad(const LoadError& reported) {
    // The time-out may answer with a different error from the one reported, so everything below
    // uses its result.
    const LoadError error = webView_.loadTimeout().failed(reported);
    if (error.kind == LoadError::Kind::interruptedByPolicyChange && error.failingUri) {
        if (const auto refused = Url::parse(*error.failingUri)) {
            followUps_.carryOut(policy_.mainFrameNavigationRefused(*refused));
        }
    }
    // The page asked for from outside stands in for the first page that failed.
    if (firstLoad_.told()) {
        return;
    }
    // No HTML means there is nothing to show for this error, and the view keeps what it has.
    if (const auto html = errorPage_.show(error, webView_.url(), site().startURL())) {
        webView_.port().loadHtml(*html);
    }
}

void StudioWindowController::networkBecameAvailable() {
    if (const auto retry = errorPage_.retryWhenNetworkReturns()) {
        webView_.load(*retry);
    }
}

void StudioWindowController::webViewWebContentProcessDidTerminate() {
    webView_.port().reload();
}

// Also called by the constructor, by the page dialogs and when the menus are approached, so it
// reads everything afresh and can be repeated freely.
void StudioWindowController::webViewNavigationStateChanged() {
    WebViewPort& port = webView_.port();
    loadIndicator_.update(port.isLoading(), port.loadProgress());
    commands_.updateEnabled(pageDialogs_.scriptDialogOpen());
}

void StudioWindowController::windowFullscreenChanged(bool fullscreen) {
    if (fullscreen && window_) {
        window_->showNotice(fullscreenNotice);
    }
    // Told on entering and on leaving, though the notice appears only on entering.
    services_.session.changed();
}

void StudioWindowController::webViewRunScriptDialog(
    const ScriptDialog& dialog, std::function<void(ScriptDialogAnswer)> answer) {
    pageDialogs_.runScriptDialog(dialog, std::move(answer));
}

void StudioWindowController::webViewRunOpenPanel(
    const DialogPort::OpenPanel& panel,
    std::function<void(std::optional<std::vector<std::string>>)> answer) {
    pageDialogs_.runOpenPanel(panel, std::move(answer));
}

void StudioWindowController::webViewRequestMediaCapture(const std::string& protocol,
                                                        const std::string& host,
                                                        MediaDevices devices,
                                                        std::function<void(bool allowed)> answer) {
    pageDialogs_.requestMediaCapture(protocol, host, devices, std::move(answer));
}

std::shared_ptr<DownloadDelegate> StudioWindowController::webViewDownloadStarted(
    std::shared_ptr<DownloadPort> download) {
    return downloads_.started(std::move(download));
}

NavigationDecision StudioWindowController::decideNavigationAction(const NavigationAction& action) {
    return followUps_.answer(policy_.decideAction(action));
}

NavigationDecision StudioWindowController::decideNavigationResponse(
    const NavigationResponse& response) {
    return followUps_.answer(policy_.decideResponse(response));
}

NavigationDecision StudioWindowController::decideNewWindowRequest(const NavigationAction& action) {
    // The engine never opens a window itself: the verdict is always cancel, and whatever should
    // happen instead is in the policy's follow-ups.
    return followUps_.answer({NavigationVerdict::cancel, policy_.decideNewWindowRequest(action)});
}

void StudioWindowController::frameReported(const FrameReport& report) {
    policy_.frameReported(report);
}

void StudioWindowController::mainFrameLoadStarting(const Url& url) {
    policy_.mainFrameLoadStarting(url);
}

void StudioWindowController::applyPageBackground() {
    // While a page loads, the window keeps its present colour; a page that gives none leaves it
    // unchanged too.
    if (!window_ || webView_.port().isLoading()) {
        return;
    }
    if (const auto color = webView_.port().pageBackground()) {
        window_->setBackground(*color);
    }
}

}  // namespace quorla
