#include "core/StudioWindowController.h"

#include <glib.h>

#include <algorithm>
#include <variant>

#include "core/Bridge.h"
#include "core/SessionFile.h"
#include "core/WebAuthenticationBroker.h"
#include "glib/GText.h"

namespace quorla {
namespace {

std::string newWindowId() {
    return glib::asciiUppercase(glib::randomUuid());
}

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

StudioWindowController::StudioWindowController(const Url& url, WindowServices services,
                                               const std::optional<SavedWindow>& restored)
    : services_(services),
      id_(newWindowId()),
      window_(services.windowSystem.createWindow(
          windowConfig(restored, services.session.newWindowFrame()), webViewConfig(), *this,
          {*this, *this, *this, *this, *this})),
      webView_(window_->webView(), services.windowSystem, *this, services.loadTimeLimit),
      pageLeave_(webView_.port(), services.windowSystem),
      policy_(services.site),
      page_({services.windowSystem, services.menuBar, services.desktop, window_.get(), id_}),
      loadIndicator_(services.windowSystem, window_.get()),
      commands_({services.site, webView_, window_.get(), services.desktop, services.session,
                 [this] { requestClose(); }}) {
    webView_.attach(window_.get(), &services_.desktop);
    dialogs_ = services_.windowSystem.createDialogs(window_.get());
    services_.downloadList.addView(window_->downloadsView());
    webViewNavigationStateChanged();
    if (restored) {
        webView_.port().setZoomLevel(restored->zoom);
    }
    if (SessionFile::keepable(site(), url)) {
        lastSitePage_ = url;
    }
    webView_.load(url);
}

StudioWindowController::~StudioWindowController() {
    weakSelf_.clear();
    services_.downloadList.removeView(window_->downloadsView());
}

void StudioWindowController::requestClose() {
    pageLeave_.ask([weak = weakSelf_.ref()](bool leave) {
        StudioWindowController* self = weak.get();
        if (leave && self != nullptr && self->window_) {
            self->window_->close();
        }
    });
}

std::optional<SavedWindow> StudioWindowController::savedWindow() const {
    if (!lastSitePage_ || !window_) {
        return std::nullopt;
    }
    return SavedWindow{lastSitePage_->string(), window_->frame(), webView_.port().zoomLevel()};
}

void StudioWindowController::notePage() {
    const auto url = webView_.url();
    if (!url || errorPage_.isShowing() || !SessionFile::keepable(site(), *url)) {
        return;
    }
    if (!lastSitePage_ || lastSitePage_->string() != url->string()) {
        lastSitePage_ = url;
        services_.session.changed();
    }
}

bool StudioWindowController::revealDownloads() {
    showWindow();
    return window_->downloadsView().revealDownloads();
}

void StudioWindowController::windowDownloadAction(int id, DownloadAction action) {
    services_.downloadList.act(id, action);
}

void StudioWindowController::showWindow() {
    if (window_) {
        window_->present();
        raisedAt_ = services_.session.raised();
    }
}

void StudioWindowController::reveal(const std::optional<std::string>& path) {
    services_.windowSystem.activateApplication();
    showWindow();
    if (!path || !DesktopNotifications::isSitePath(*path)) {
        return;
    }
    const auto current = webView_.url();
    if (!current) {
        return;
    }
    const auto target = current->resolve(*path);
    if (!target || !site().isStudio(target)) {
        return;
    }
    // Revealing the page already shown must not reload it; the fragment does not count.
    if (target->path() != current->path() || target->query() != current->query()) {
        webView_.load(*target);
    }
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
    raisedAt_ = services_.session.raised();
    page_.windowBecameFront();
}

BridgeHandler::Target StudioWindowController::bridgeTarget() {
    return {site(), page_, webView_, services_.desktop, services_.log, notificationSource()};
}

DesktopNotifications::Source StudioWindowController::notificationSource() const {
    return {id_, window_ != nullptr && isKeyWindow(), services_.notifications};
}

void StudioWindowController::webViewDidReceiveScriptMessage(const ScriptMessage& message) {
    BridgeHandler::didReceive(message, bridgeTarget());
}

void StudioWindowController::windowWillClose() {
    // The next new window opens at the size this one closes at.
    services_.session.windowSized(window_->frame());
    services_.downloadList.removeView(window_->downloadsView());
    page_.windowClosing();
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
    for (const auto& followUp : policy_.decideAddressChange(*url, webView_.port().canGoBack())) {
        carryOut(followUp);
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

void StudioWindowController::webViewDidFinish() {
    applyPageBackground();
}

void StudioWindowController::webViewDidCommit() {
    webView_.loadTimeout().committed();
    pageCommitted();
}

void StudioWindowController::webViewDidCommitPostForm() {
    // Only the site's answer ends the post's wait.
    pageCommitted();
}

void StudioWindowController::pageCommitted() {
    policy_.pageCommitted();
    page_.pageCommitted();
    errorPage_.pageCommitted();
    notePage();
}

void StudioWindowController::webViewDidFailLoad(const LoadError& reported) {
    const LoadError error = webView_.loadTimeout().failed(reported);
    if (error.kind == LoadError::Kind::interruptedByPolicyChange && error.failingUri) {
        if (const auto refused = Url::parse(*error.failingUri)) {
            carryOut(policy_.mainFrameNavigationRefused(*refused));
        }
    }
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

void StudioWindowController::webViewNavigationStateChanged() {
    WebViewPort& port = webView_.port();
    loadIndicator_.update(port.isLoading(), port.loadProgress());
    if (!window_) {
        return;
    }
    // The menus offer only what can act now.
    window_->setCommandEnabled(MenuCommand::goBack, port.canGoBack());
    window_->setCommandEnabled(MenuCommand::goForward, port.canGoForward());
    // Escape is Stop's key: while a page's dialog is open, the key is the dialog's.
    window_->setCommandEnabled(MenuCommand::stopLoading,
                               port.isLoading() && scriptDialogsOpen_ == 0);
    window_->setCommandEnabled(MenuCommand::undo, port.canUndo());
    window_->setCommandEnabled(MenuCommand::redo, port.canRedo());
}

void StudioWindowController::windowFullscreenChanged(bool fullscreen) {
    if (fullscreen && window_) {
        window_->showNotice(fullscreenNotice);
    }
    services_.session.changed();
}

void StudioWindowController::webViewRunScriptDialog(
    const ScriptDialog& dialog, std::function<void(ScriptDialogAnswer)> answer) {
    // Escape is Stop's key: while a page's dialog is open, the key is the dialog's.
    ++scriptDialogsOpen_;
    webViewNavigationStateChanged();
    const auto closed = [weak = weakSelf_.ref()] {
        if (StudioWindowController* self = weak.get()) {
            --self->scriptDialogsOpen_;
            self->webViewNavigationStateChanged();
        }
    };
    DialogPort::Message message;
    // Headed by whose it is, as the desktop's browsers head a page's dialog.
    const auto page = webView_.url();
    message.heading = page && page->host() && !page->host()->empty() ? *page->host() : defaultTitle;
    message.body = dialog.message;
    switch (dialog.kind) {
        case ScriptDialog::Kind::alert:
            message.buttons = {"OK"};
            break;
        case ScriptDialog::Kind::confirm:
            message.buttons = {"OK", "Cancel"};
            break;
        case ScriptDialog::Kind::prompt:
            message.buttons = {"OK", "Cancel"};
            message.field = dialog.defaultText.value_or("");
            break;
        case ScriptDialog::Kind::beforeUnload:
            pageLeave_.pageAsks(*dialogs_, message.heading, [closed, answer](bool leave) {
                closed();
                answer(ScriptDialogAnswer{leave, std::nullopt});
            });
            return;
    }
    const ScriptDialog::Kind kind = dialog.kind;
    dialogs_->showMessage(message, [kind, answer, closed](const DialogPort::MessageAnswer& result) {
        const bool ok = result.button == 0;
        closed();
        ScriptDialogAnswer reply;
        reply.confirmed = ok && kind == ScriptDialog::Kind::confirm;
        if (kind == ScriptDialog::Kind::prompt && ok) {
            reply.text = result.fieldText;  // possibly empty, never null
        }
        answer(reply);
    });
}

void StudioWindowController::webViewRunOpenPanel(
    const DialogPort::OpenPanel& panel,
    std::function<void(std::optional<std::vector<std::string>>)> answer) {
    if (!window_) {
        answer(std::nullopt);
        return;
    }
    DialogPort::OpenPanel request = panel;
    request.files = true;
    dialogs_->showOpenPanel(request, std::move(answer));
}

void StudioWindowController::webViewRequestMediaCapture(const std::string& protocol,
                                                        const std::string& host,
                                                        MediaDevices devices,
                                                        std::function<void(bool allowed)> answer) {
    services_.media.decide(protocol, host, devices, *dialogs_, std::move(answer));
}

std::shared_ptr<DownloadDelegate> StudioWindowController::webViewDownloadStarted(
    std::shared_ptr<DownloadPort> download) {
    const auto open = [weak = weakSelf_.ref()] { return weak.get(); };
    return services_.downloads.start(std::move(download),
                                     {[open]() -> DialogPort* {
                                          StudioWindowController* self = open();
                                          return self != nullptr ? self->dialogs_.get() : nullptr;
                                      },
                                      [open] {
                                          StudioWindowController* self = open();
                                          return self != nullptr && self->isKeyWindow();
                                      }});
}

NavigationDecision StudioWindowController::decideNavigationAction(const NavigationAction& action) {
    return answer(policy_.decideAction(action));
}

NavigationDecision StudioWindowController::decideNavigationResponse(
    const NavigationResponse& response) {
    return answer(policy_.decideResponse(response));
}

NavigationDecision StudioWindowController::decideNewWindowRequest(const NavigationAction& action) {
    return answer({NavigationVerdict::cancel, policy_.decideNewWindowRequest(action)});
}

void StudioWindowController::frameReported(const FrameReport& report) {
    policy_.frameReported(report);
}

void StudioWindowController::mainFrameLoadStarting(const Url& url) {
    policy_.mainFrameLoadStarting(url);
}

NavigationDecision StudioWindowController::answer(NavigationPolicy::Decision decision) {
    if (std::holds_alternative<std::monostate>(decision.then)) {
        return {decision.verdict, nullptr};
    }
    return {decision.verdict, [this, followUp = std::move(decision.then)] { carryOut(followUp); }};
}

void StudioWindowController::carryOut(const NavigationPolicy::FollowUp& followUp) {
    struct Carrier {
        StudioWindowController& self;
        void operator()(std::monostate) const {}
        void operator()(const NavigationPolicy::LoadStartPage&) const {
            self.webView_.load(self.site().startURL());
        }
        void operator()(const NavigationPolicy::GoBack&) const { self.webView_.port().goBack(); }
        void operator()(const NavigationPolicy::LoadInWindow& load) const {
            self.webView_.load(load.url);
        }
        void operator()(const NavigationPolicy::OpenWindow& open) const {
            self.services_.opener.openWindow(open.url);
        }
        void operator()(const NavigationPolicy::OpenExternally& open) const {
            self.services_.desktop.openExternal(open.url);
        }
        void operator()(const NavigationPolicy::StartSignIn& start) const {
            self.signIn().start(start.url);
        }
    };
    std::visit(Carrier{*this}, followUp);
}

void StudioWindowController::applyPageBackground() {
    if (!window_ || webView_.port().isLoading()) {
        return;
    }
    if (const auto color = webView_.port().pageBackground()) {
        window_->setBackground(*color);
    }
}

}  // namespace quorla
