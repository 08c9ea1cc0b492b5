#pragma once

#include <webkit/webkit.h>

#include <optional>
#include <string>
#include <vector>

#include "gtk/GObjectRef.h"
#include "gtk/SignalConnection.h"
#include "ports/WebViewConfig.h"
#include "ports/WebViewObserver.h"
#include "ports/WebViewPort.h"

namespace quorla::gtk {

// A WebKitWebView seen through the web view port: signals become observer calls.
class GtkWebViewPort final : public WebViewPort {
public:
    GtkWebViewPort(WebKitNetworkSession* session, const WebViewConfig& config,
                   WebViewObserver& observer);
    ~GtkWebViewPort() override;
    GtkWebViewPort(const GtkWebViewPort&) = delete;
    GtkWebViewPort& operator=(const GtkWebViewPort&) = delete;

    WebKitWebView* view() const { return view_.get(); }

    std::optional<std::string> uri() const override;
    std::string title() const override;
    bool isLoading() const override;
    std::optional<Color> pageBackground() const override;
    bool canGoBack() const override;
    void goBack() override;
    void load(const PageRequest& request) override;

private:
    static void onUri(WebKitWebView*, GParamSpec*, gpointer self);
    static void onTitle(WebKitWebView*, GParamSpec*, gpointer self);
    static void onThemeColor(WebKitWebView*, GParamSpec*, gpointer self);
    static void onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self);
    static void onBodyBackground(GObject* view, GAsyncResult* result, gpointer self);

    void loadChanged(WebKitLoadEvent event);
    void readBodyBackground();

    GObjectRef<WebKitWebView> view_;
    WebViewObserver& observer_;
    std::optional<Color> bodyBackground_;
    bool committedOnce_ = false;
    GObjectRef<GCancellable> cancellable_;
    std::vector<SignalConnection> connections_;
};

}  // namespace quorla::gtk
