#include "core/StudioWindowController.h"

#include <glib.h>

#include <algorithm>

#include "core/Bridge.h"
#include "core/DesktopNotifications.h"
#include "core/StudioEnvironment.h"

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
    config.magnification = true;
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

}  // namespace

StudioWindowController::StudioWindowController(const Url& url, WindowServices services)
    : services_(services),
      id_(newWindowId()),
      webView_(services.windowSystem.createWebView(webViewConfig(), *this)),
      window_(services.windowSystem.createWindow(windowConfig(), webView_.port(), *this)) {
    webView_.load(url);
}

StudioWindowController::~StudioWindowController() = default;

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

void StudioWindowController::windowWillClose() {
    if (onClose) {
        onClose(*this);
    }
}

void StudioWindowController::webViewURLChanged() {
    // Catches pages that change their own address by script, which no navigation
    // decision sees.
    const auto url = webView_.url();
    if (!url) {
        return;
    }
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

void StudioWindowController::applyPageBackground() {
    if (!window_ || webView_.port().isLoading()) {
        return;
    }
    if (const auto color = webView_.port().pageBackground()) {
        window_->setBackground(*color);
    }
}

}  // namespace quorla
