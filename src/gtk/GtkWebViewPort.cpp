#include "gtk/GtkWebViewPort.h"

#include <gtk/gtk.h>

namespace quorla::gtk {
namespace {

GdkRGBA toRgba(const Color& color) {
    return GdkRGBA{static_cast<float>(color.red), static_cast<float>(color.green),
                   static_cast<float>(color.blue), static_cast<float>(color.alpha)};
}

Color toColor(const GdkRGBA& rgba) {
    return Color{rgba.red, rgba.green, rgba.blue, rgba.alpha};
}

// Runs in a world of its own, so page scripts cannot fake the answer. A transparent
// body lets the root element's colour, and then the engine's white, show through.
constexpr const char* bodyBackgroundScript = R"JS(
(() => {
  for (const element of [document.body, document.documentElement]) {
    if (!element) continue;
    const color = getComputedStyle(element).backgroundColor;
    if (color && color !== "transparent" && !/^rgba\(.*,\s*0\)$/.test(color)) return color;
  }
  return "rgb(255, 255, 255)";
})()
)JS";

constexpr const char* internalWorld = "quorla-internal";

}  // namespace

GtkWebViewPort::GtkWebViewPort(WebKitNetworkSession* session, const WebViewConfig& config,
                               WebViewObserver& observer)
    : observer_(observer), cancellable_(GObjectRef<GCancellable>::adopt(g_cancellable_new())) {
    WebKitSettings* settings = webkit_settings_new();
    webkit_settings_set_user_agent_with_application_details(
        settings, config.applicationName.c_str(), config.applicationVersion.c_str());
    webkit_settings_set_enable_fullscreen(settings, config.elementFullscreen);
    webkit_settings_set_enable_developer_extras(settings, config.inspectable);
    webkit_settings_set_enable_back_forward_navigation_gestures(settings,
                                                                config.backForwardGestures);
    // Pinch zoom has no switch in WebKitGTK: it is always available, as configured.

    auto* widget = g_object_new(WEBKIT_TYPE_WEB_VIEW, "network-session", session, "settings",
                                settings, nullptr);
    g_object_unref(settings);
    view_ = GObjectRef<WebKitWebView>::adopt(WEBKIT_WEB_VIEW(g_object_ref_sink(widget)));

    // Until the first page commits, the view shows the studio's canvas rather than a
    // white flash; pages without a background of their own then get the usual white.
    const GdkRGBA background = toRgba(config.background);
    webkit_web_view_set_background_color(view_.get(), &background);

    connections_.emplace_back(view_.get(), "notify::uri", G_CALLBACK(onUri), this);
    connections_.emplace_back(view_.get(), "notify::title", G_CALLBACK(onTitle), this);
    connections_.emplace_back(view_.get(), "notify::theme-color", G_CALLBACK(onThemeColor), this);
    connections_.emplace_back(view_.get(), "load-changed", G_CALLBACK(onLoadChanged), this);
}

GtkWebViewPort::~GtkWebViewPort() {
    g_cancellable_cancel(cancellable_.get());
    connections_.clear();
}

std::optional<std::string> GtkWebViewPort::uri() const {
    const char* uri = webkit_web_view_get_uri(view_.get());
    if (uri == nullptr) {
        return std::nullopt;
    }
    return std::string(uri);
}

std::string GtkWebViewPort::title() const {
    const char* title = webkit_web_view_get_title(view_.get());
    return title == nullptr ? std::string() : std::string(title);
}

bool GtkWebViewPort::isLoading() const {
    return webkit_web_view_is_loading(view_.get());
}

std::optional<Color> GtkWebViewPort::pageBackground() const {
    GdkRGBA theme{};
    if (webkit_web_view_get_theme_color(view_.get(), &theme) && theme.alpha > 0) {
        return toColor(theme);
    }
    return bodyBackground_;
}

bool GtkWebViewPort::canGoBack() const {
    return webkit_web_view_can_go_back(view_.get());
}

void GtkWebViewPort::goBack() {
    webkit_web_view_go_back(view_.get());
}

void GtkWebViewPort::load(const PageRequest& request) {
    WebKitURIRequest* uriRequest = webkit_uri_request_new(request.url.string().c_str());
    webkit_web_view_load_request(view_.get(), uriRequest);
    g_object_unref(uriRequest);
}

void GtkWebViewPort::onUri(WebKitWebView*, GParamSpec*, gpointer self) {
    static_cast<GtkWebViewPort*>(self)->observer_.webViewURLChanged();
}

void GtkWebViewPort::onTitle(WebKitWebView*, GParamSpec*, gpointer self) {
    static_cast<GtkWebViewPort*>(self)->observer_.webViewTitleChanged();
}

void GtkWebViewPort::onThemeColor(WebKitWebView*, GParamSpec*, gpointer self) {
    static_cast<GtkWebViewPort*>(self)->observer_.webViewPageBackgroundChanged();
}

void GtkWebViewPort::onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
    static_cast<GtkWebViewPort*>(self)->loadChanged(event);
}

void GtkWebViewPort::loadChanged(WebKitLoadEvent event) {
    switch (event) {
        case WEBKIT_LOAD_STARTED:
            bodyBackground_.reset();
            break;
        case WEBKIT_LOAD_COMMITTED:
            if (!committedOnce_) {
                committedOnce_ = true;
                const GdkRGBA white{1, 1, 1, 1};
                webkit_web_view_set_background_color(view_.get(), &white);
            }
            break;
        case WEBKIT_LOAD_FINISHED:
            observer_.webViewDidFinish();
            readBodyBackground();
            break;
        case WEBKIT_LOAD_REDIRECTED:
            break;
    }
}

void GtkWebViewPort::readBodyBackground() {
    webkit_web_view_evaluate_javascript(view_.get(), bodyBackgroundScript, -1, internalWorld,
                                        nullptr, cancellable_.get(), onBodyBackground, this);
}

void GtkWebViewPort::onBodyBackground(GObject* view, GAsyncResult* result, gpointer self) {
    GError* error = nullptr;
    JSCValue* value =
        webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
    if (value == nullptr) {
        // Cancelled means the port is gone: do not touch it.
        g_error_free(error);
        return;
    }
    auto* port = static_cast<GtkWebViewPort*>(self);
    char* text = jsc_value_is_string(value) ? jsc_value_to_string(value) : nullptr;
    GdkRGBA rgba{};
    if (text != nullptr && gdk_rgba_parse(&rgba, text)) {
        port->bodyBackground_ = toColor(rgba);
        port->observer_.webViewPageBackgroundChanged();
    }
    g_free(text);
    g_object_unref(value);
}

}  // namespace quorla::gtk
