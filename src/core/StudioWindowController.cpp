#include "core/StudioWindowController.h"

#include <glib.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/Bridge.h"
#include "core/BridgeHandler.h"
#include "core/DesktopNotifications.h"
#include "core/MainMenu.h"
#include "core/StudioDownload.h"
#include "core/StudioEnvironment.h"
#include "core/WebAuthenticationBroker.h"

namespace quorla {
namespace {

std::string newWindowId() {
    char* text = g_uuid_string_random();
    std::string id(text);
    g_free(text);
    std::transform(id.begin(), id.end(), id.begin(),
                   [](unsigned char c) { return static_cast<char>(g_ascii_toupper(c)); });
    return id;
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

WindowConfig windowConfig() {
    WindowConfig config;
    config.width = 1440;
    config.height = 900;
    config.minWidth = 900;
    config.minHeight = 600;
    config.title = StudioWindowController::defaultTitle;
    config.background = StudioWindowController::studioCanvas;
    config.frameAutosaveName = "StudioWindow";
    return config;
}

// Schemes that the user's desktop has handlers for and that a page may hand to them.
bool isExternalScheme(const std::string& scheme) {
    return scheme == "http" || scheme == "https" || scheme == "mailto" || scheme == "tel";
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// Enough for text and for a double-quoted attribute value.
std::string escapeHtml(std::string text) {
    text = replaceAll(std::move(text), "&", "&amp;");
    text = replaceAll(std::move(text), "\"", "&quot;");
    return replaceAll(std::move(text), "<", "&lt;");
}

constexpr const char* errorPageHead =
    "<!doctype html><meta charset=\"utf-8\"><title>Can't reach Quorla</title>\n"
    "<style>\n"
    "  body{font:15px -apple-system,system-ui;display:grid;place-items:center;height:100vh;"
    "margin:0;background:#16161a;color:#eee}\n"
    "  main{text-align:center;max-width:420px} p{color:#aaa} "
    "a{display:inline-block;margin-top:12px;padding:8px 16px;border-radius:8px;"
    "background:#3b6cff;color:#fff;text-decoration:none}\n"
    "</style>\n"
    "<main><h2>Can't reach Quorla Studio</h2><p>";

std::string lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(g_ascii_tolower(c)); });
    return text;
}

bool sameUrl(const std::optional<Url>& url, const std::string& text) {
    const auto other = Url::parse(text);
    return url && other && url->string() == other->string();
}

// Frames that never answer must not make the list grow without end.
constexpr size_t maxHeldNavigations = 64;

}  // namespace

StudioWindowController::StudioWindowController(const Url& url, WindowServices services)
    : services_(services),
      id_(newWindowId()),
      webView_(services.windowSystem.createWebView(webViewConfig(), *this, *this)),
      window_(services.windowSystem.createWindow(windowConfig(), webView_.port(), *this)) {
    webView_.attach(window_.get(), &services_.desktop);
    dialogs_ = services_.windowSystem.createDialogs(window_.get());
    self_ = std::make_shared<StudioWindowController*>(this);
    webView_.load(url);
}

StudioWindowController::~StudioWindowController() {
    *self_ = nullptr;
}

void StudioWindowController::showWindow() {
    if (window_) {
        window_->present();
    }
}

void StudioWindowController::reveal(const std::optional<std::string>& path) {
    services_.windowSystem.activateApplication();
    if (window_) {
        window_->present();
    }
    if (!path || !DesktopNotifications::isSitePath(*path)) {
        return;
    }
    const auto current = webView_.url();
    if (!current) {
        return;
    }
    const auto target = current->resolve(*path);
    if (!target || !StudioEnvironment::isStudio(target)) {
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
                                    services_.signInSessions});
    }
    return *signIn_;
}

bool StudioWindowController::isFrontWindow() const {
    if (!window_) {
        return false;
    }
    WindowPort* key = services_.windowSystem.keyWindow();
    return key == window_.get() || key == nullptr;
}

void StudioWindowController::setBadge(const std::string& text) {
    badge_ = text;
    if (isFrontWindow()) {
        services_.desktop.setLauncherBadge(LauncherBadge::fromText(text));
    }
}

void StudioWindowController::setStudioMenus(std::vector<StudioMenus::Menu> menus) {
    studioMenus_ = std::move(menus);
    if (isFrontWindow()) {
        StudioMenus::show(services_.menuBar, studioMenus_, id_);
    }
}

void StudioWindowController::setUndoLabels(const std::optional<std::string>& undo,
                                           const std::optional<std::string>& redo) {
    undoLabel_ = undo;
    redoLabel_ = redo;
    if (isFrontWindow()) {
        MainMenu::showUndo(services_.menuBar, undo, redo, id_);
    }
}

void StudioWindowController::setTitlebar(bool integrated) {
    if (window_ && window_->isTitlebarIntegrated() != integrated) {
        window_->setTitlebarIntegrated(integrated);
    }
}

void StudioWindowController::windowDidBecomeKey() {
    services_.menuBar.batch([this] {
        StudioMenus::show(services_.menuBar, studioMenus_, id_);
        MainMenu::showUndo(services_.menuBar, undoLabel_, redoLabel_, id_);
    });
    services_.desktop.setLauncherBadge(LauncherBadge::fromText(badge_));
}

void StudioWindowController::webViewDidReceiveScriptMessage(const ScriptMessage& message) {
    BridgeHandler::didReceive(message, *this);
}

namespace {

// What the window's focused page answers itself.
std::optional<EditingCommand> editingCommand(MenuCommand command) {
    switch (command) {
        case MenuCommand::undo:
            return EditingCommand::undo;
        case MenuCommand::redo:
            return EditingCommand::redo;
        case MenuCommand::cut:
            return EditingCommand::cut;
        case MenuCommand::copy:
            return EditingCommand::copy;
        case MenuCommand::paste:
            return EditingCommand::paste;
        case MenuCommand::pasteAsPlainText:
            return EditingCommand::pasteAsPlainText;
        case MenuCommand::selectAll:
            return EditingCommand::selectAll;
        default:
            return std::nullopt;
    }
}

}  // namespace

bool StudioWindowController::performAction(MenuCommand command) {
    if (const auto editing = editingCommand(command)) {
        webView_.port().executeEditingCommand(*editing);
        return true;
    }
    const auto onWindow = [this](void (WindowPort::*operation)()) {
        if (window_ == nullptr) {
            return false;
        }
        (window_.get()->*operation)();
        return true;
    };
    switch (command) {
        case MenuCommand::reloadPage:
            reloadPage();
            return true;
        case MenuCommand::goBack:
            goBack();
            return true;
        case MenuCommand::goForward:
            goForward();
            return true;
        case MenuCommand::goHome:
            goHome();
            return true;
        case MenuCommand::zoomIn:
            zoomIn();
            return true;
        case MenuCommand::zoomOut:
            zoomOut();
            return true;
        case MenuCommand::actualSize:
            actualSize();
            return true;
        case MenuCommand::copyPageURL:
            copyPageURL();
            return true;
        case MenuCommand::openInBrowser:
            openInBrowser();
            return true;
        case MenuCommand::studioUndo:
            studioUndo();
            return true;
        case MenuCommand::studioRedo:
            studioRedo();
            return true;
        case MenuCommand::close:
            return onWindow(&WindowPort::close);
        case MenuCommand::minimize:
            return onWindow(&WindowPort::minimize);
        case MenuCommand::zoom:
            return onWindow(&WindowPort::toggleMaximized);
        case MenuCommand::toggleFullScreen:
            return onWindow(&WindowPort::toggleFullscreen);
        case MenuCommand::find:
            return onWindow(&WindowPort::showFindBar);
        // The application's, not a window's.
        case MenuCommand::about:
        case MenuCommand::hide:
        case MenuCommand::hideOthers:
        case MenuCommand::showAll:
        case MenuCommand::quit:
        case MenuCommand::newWindow:
        case MenuCommand::bringAllToFront:
        // Answered above.
        case MenuCommand::undo:
        case MenuCommand::redo:
        case MenuCommand::cut:
        case MenuCommand::copy:
        case MenuCommand::paste:
        case MenuCommand::pasteAsPlainText:
        case MenuCommand::selectAll:
            break;
    }
    return false;
}

void StudioWindowController::runStudioCommand(const std::optional<std::string>& commandId) {
    if (!commandId) {
        return;
    }
    std::string detail;
    try {
        // The id reaches the script only as JSON, so no id can change what it does.
        detail = nlohmann::json{{"id", *commandId}}.dump();
    } catch (const nlohmann::json::exception&) {
        return;  // not valid UTF-8
    }
    webView_.port().runScript(
        "window.dispatchEvent(new CustomEvent('quorla:menu', { detail: " + detail + " }))");
}

void StudioWindowController::studioUndo() {
    webView_.port().runScript(
        "window.dispatchEvent(new CustomEvent('quorla:undo', { detail: { redo: false } }))");
}

void StudioWindowController::studioRedo() {
    webView_.port().runScript(
        "window.dispatchEvent(new CustomEvent('quorla:undo', { detail: { redo: true } }))");
}

void StudioWindowController::reloadPage() {
    webView_.port().reload();
}

void StudioWindowController::goBack() {
    webView_.port().goBack();
}

void StudioWindowController::goForward() {
    webView_.port().goForward();
}

void StudioWindowController::goHome() {
    webView_.load(StudioEnvironment::startURL());
}

void StudioWindowController::zoomIn() {
    webView_.port().setZoomLevel(std::min(webView_.port().zoomLevel() + zoomStep, maxZoom));
}

void StudioWindowController::zoomOut() {
    webView_.port().setZoomLevel(std::max(webView_.port().zoomLevel() - zoomStep, minZoom));
}

void StudioWindowController::actualSize() {
    webView_.port().setZoomLevel(1.0);
}

void StudioWindowController::copyPageURL() {
    if (const auto url = webView_.port().uri()) {
        services_.desktop.copyText(*url);
    }
}

void StudioWindowController::openInBrowser() {
    if (const auto url = webView_.url()) {
        services_.desktop.openExternal(*url);
    }
}

void StudioWindowController::windowWillClose() {
    // The menu bar and the launcher are shared: the front window takes its state along.
    if (window_ && isFrontWindow()) {
        services_.menuBar.batch([this] {
            StudioMenus::show(services_.menuBar, {}, std::nullopt);
            MainMenu::showUndo(services_.menuBar, std::nullopt, std::nullopt, std::nullopt);
        });
        services_.desktop.setLauncherBadge(LauncherBadge::fromText(""));
    }
    if (onClose) {
        onClose(*this);
    }
}

void StudioWindowController::webViewURLChanged() {
    const auto url = webView_.url();
    if (!url) {
        return;
    }
    // Catches pages that change their own address by script, which no navigation
    // decision sees.
    switch (StudioEnvironment::route(*url)) {
        case StudioEnvironment::Route::app:
            break;
        case StudioEnvironment::Route::home:
            webView_.load(StudioEnvironment::startURL());
            break;
        case StudioEnvironment::Route::web:
            services_.desktop.openExternal(*url);
            if (webView_.port().canGoBack()) {
                webView_.port().goBack();
            } else {
                webView_.load(StudioEnvironment::startURL());
            }
            break;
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
    // Frames of the page that is going away will not answer any more.
    held_.clear();
    // A new page starts clean and must ask again for what it wants shown.
    if (window_ && window_->isTitlebarIntegrated()) {
        window_->setTitlebarIntegrated(false);
    }
    setStudioMenus({});
    undoLabel_.reset();
    redoLabel_.reset();
    if (isFrontWindow()) {
        MainMenu::showUndo(services_.menuBar, std::nullopt, std::nullopt, id_);
    }
    setBadge("");
    showingErrorPage_ = errorPageLoading_;
    errorPageLoading_ = false;
    if (!showingErrorPage_) {
        errorPageRetry_.reset();
    }
}

void StudioWindowController::webViewDidFailLoad(const LoadError& error) {
    std::optional<Url> url;
    if (!error.afterCommit && error.failingUri) {
        url = Url::parse(*error.failingUri);
    }
    if (!url) {
        url = webView_.url();
    }
    showLoadError(error, url);
}

void StudioWindowController::showLoadError(const LoadError& error, const std::optional<Url>& url) {
    if (error.kind != LoadError::Kind::other) {
        return;
    }
    const Url retry = url.value_or(StudioEnvironment::startURL());
    // The description is the engine's text, which can quote the failing address:
    // it is escaped like the address itself.
    const std::string page = std::string(errorPageHead) + escapeHtml(error.description) +
                             "</p><a href=\"" + escapeHtml(retry.string()) +
                             "\">Try again</a></main>";
    errorPageRetry_ = retry;
    errorPageLoading_ = true;
    webView_.port().loadHtml(page);
}

void StudioWindowController::networkBecameAvailable() {
    if (!showingErrorPage_ || !errorPageRetry_) {
        return;
    }
    showingErrorPage_ = false;
    webView_.load(*errorPageRetry_);
}

void StudioWindowController::webViewWebContentProcessDidTerminate() {
    webView_.port().reload();
}

void StudioWindowController::webViewRunScriptDialog(
    const ScriptDialog& dialog, std::function<void(ScriptDialogAnswer)> answer) {
    DialogPort::Message message;
    message.text = dialog.message;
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
    }
    const ScriptDialog::Kind kind = dialog.kind;
    dialogs_->showMessage(message, [kind, answer](const DialogPort::MessageAnswer& result) {
        ScriptDialogAnswer reply;
        const bool ok = result.button == 0;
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
                                                        const std::string& host, bool video,
                                                        bool audio,
                                                        std::function<void(bool allowed)> answer) {
    services_.media.decide(protocol, host, video, audio, *dialogs_, std::move(answer));
}

std::shared_ptr<DownloadDelegate> StudioWindowController::webViewDownloadStarted(
    std::shared_ptr<DownloadPort> download) {
    std::weak_ptr<StudioWindowController*> weak = self_;
    return std::make_shared<StudioDownload>(
        ++downloads_, StudioDownload::Services{
                          std::move(download), services_.files,
                          [weak]() -> DialogPort* {
                              const auto self = weak.lock();
                              return self && *self != nullptr ? (*self)->dialogs_.get() : nullptr;
                          },
                          [weak]() -> WindowPort* {
                              const auto self = weak.lock();
                              return self && *self != nullptr ? (*self)->window_.get() : nullptr;
                          },
                          services_.windowlessDialogs});
}

NavigationDecision StudioWindowController::decideNavigationAction(const NavigationAction& action) {
    if (action.shouldPerformDownload) {
        return {NavigationPolicy::download, nullptr};
    }
    if (action.target == NavigationAction::Target::subframe) {
        return {NavigationPolicy::allow, nullptr};
    }
    MainFrameDecision rule = decideAsMainFrame(action);
    if (action.target == NavigationAction::Target::unknownFrame && rule.framesMayLoadIt &&
        rule.decision.policy == NavigationPolicy::cancel) {
        // The engine does not always say whose navigation this is, and embedded frames
        // (videos, payment fields) must load whatever they load. Let it go on: when the
        // answer shows that it was the page's own, it is refused there.
        if (held_.size() >= maxHeldNavigations) {
            held_.erase(held_.begin());
        }
        held_.push_back({action.url->string(), std::move(rule.decision.then)});
        return {NavigationPolicy::allow, nullptr};
    }
    return std::move(rule.decision);
}

StudioWindowController::MainFrameDecision StudioWindowController::decideAsMainFrame(
    const NavigationAction& action) {
    const std::optional<Url>& url = action.url;
    if (action.linkActivated && action.newWindowModifier && StudioEnvironment::isStudio(url)) {
        return {{NavigationPolicy::cancel,
                 [this, target = *url] { services_.opener.openWindow(target); }}};
    }
    if (url) {
        switch (StudioEnvironment::route(*url)) {
            case StudioEnvironment::Route::home:
                return {{NavigationPolicy::cancel,
                         [this] { webView_.load(StudioEnvironment::startURL()); }},
                        true};
            case StudioEnvironment::Route::web:
                return {{NavigationPolicy::cancel,
                         [this, target = *url] { services_.desktop.openExternal(target); }},
                        true};
            case StudioEnvironment::Route::app:
                break;
        }
        if (DesktopSignIn::handles(url)) {
            return {{NavigationPolicy::cancel, [this, target = *url] { signIn().start(target); }}};
        }
    }
    if (StudioEnvironment::staysInApp(url)) {
        return {{NavigationPolicy::allow, nullptr}};
    }
    const bool webPage = url && (url->scheme() == "http" || url->scheme() == "https");
    return {{NavigationPolicy::cancel, [this, url] { openExternally(url); }}, webPage};
}

void StudioWindowController::openExternally(const std::optional<Url>& url) {
    if (url && isExternalScheme(url->scheme())) {
        services_.desktop.openExternal(*url);
    }
}

NavigationDecision StudioWindowController::decideNavigationResponse(
    const NavigationResponse& response) {
    const auto uri = Url::parse(response.uri);
    const auto held = std::find_if(held_.begin(), held_.end(), [&](const HeldNavigation& entry) {
        return sameUrl(uri, entry.uri);
    });
    if (held != held_.end()) {
        HeldNavigation entry = std::move(*held);
        held_.erase(held);
        if (response.isMainFrame) {
            // The page's own navigation after all: refuse it before it shows.
            return {NavigationPolicy::cancel, std::move(entry.then)};
        }
    }
    const std::string disposition =
        response.isHttp ? lowercase(response.contentDisposition.value_or("")) : std::string();
    if (disposition.starts_with("attachment") || !response.canShowMimeType) {
        return {NavigationPolicy::download, nullptr};
    }
    return {NavigationPolicy::allow, nullptr};
}

void StudioWindowController::createWebView(const NavigationAction& action) {
    const std::optional<Url>& url = action.url;
    if (!url) {
        return;
    }
    if (DesktopSignIn::handles(url)) {
        signIn().start(*url);
    } else if (StudioEnvironment::isStudio(url)) {
        services_.opener.openWindow(*url);
    } else if (StudioEnvironment::staysInApp(url)) {
        // The page of a sign-in or payment host replaces this one instead of a popup.
        webView_.load(*url);
    } else {
        openExternally(url);
    }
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
