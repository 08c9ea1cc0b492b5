#include "gtk/GtkWebViewPort.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <map>
#include <utility>

#include "glib/GOutPtr.h"
#include "glib/GUniquePtr.h"
#include "gtk/GtkBridgeChannel.h"
#include "gtk/GtkDownloadPort.h"
#include "gtk/GtkFileChooserRequests.h"
#include "gtk/GtkFrameReportChannel.h"
#include "gtk/GtkPageColorReader.h"
#include "gtk/GtkPageContextMenu.h"
#include "gtk/GtkPermissionRequests.h"
#include "gtk/GtkScriptDialogs.h"
#include "gtk/GtkSwipeGestures.h"
#include "gtk/GtkWebViewSettings.h"
#include "gtk/WebKitPtrDeleter.h"

namespace quorla::gtk {
namespace {

GdkRGBA toRgba(const Color& color) {
    return GdkRGBA{static_cast<float>(color.red), static_cast<float>(color.green),
                   static_cast<float>(color.blue), static_cast<float>(color.alpha)};
}

constexpr const char* internalWorld = "quorla-internal";
constexpr const char* portKey = "quorla-web-view-port";

LoadError::Kind errorKind(const GError* error) {
    if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED)) {
        return LoadError::Kind::cancelled;
    }
    if (g_error_matches(error, WEBKIT_POLICY_ERROR,
                        WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE)) {
        return LoadError::Kind::interruptedByPolicyChange;
    }
    return LoadError::Kind::other;
}

std::optional<Url> requestUrl(WebKitURIRequest* request) {
    const char* uri = request != nullptr ? webkit_uri_request_get_uri(request) : nullptr;
    return uri != nullptr ? Url::parse(uri) : std::nullopt;
}

void applyPolicy(WebKitPolicyDecision* decision, NavigationVerdict verdict) {
    switch (verdict) {
        case NavigationVerdict::cancel:
            webkit_policy_decision_ignore(decision);
            break;
        case NavigationVerdict::allow:
            webkit_policy_decision_use(decision);
            break;
        case NavigationVerdict::download:
            webkit_policy_decision_download(decision);
            break;
    }
}

}  // namespace

GtkWebViewPort::GtkWebViewPort(WebKitNetworkSession* session, const WebViewConfig& config,
                               const WebViewDelegates& delegates)
    : delegates_(delegates),
      cancellable_(glib::GObjectRef<GCancellable>::adopt(g_cancellable_new())) {
    const auto settings = GtkWebViewSettings::make(config);
    contentManager_ =
        glib::GObjectRef<WebKitUserContentManager>::adopt(webkit_user_content_manager_new());
    frameReports_ =
        std::make_unique<GtkFrameReportChannel>(contentManager_.get(), delegates_.navigation);
    bridge_ = std::make_unique<GtkBridgeChannel>(contentManager_.get(), delegates_.messages);

    // Unrelated to any other view, so the engine gives the page a process of its own: a
    // page's dialog or crash stops that window only.
    auto* widget =
        g_object_new(WEBKIT_TYPE_WEB_VIEW, "network-session", session, "settings", settings.get(),
                     "user-content-manager", contentManager_.get(), nullptr);
    view_ = glib::GObjectRef<WebKitWebView>::refSink(WEBKIT_WEB_VIEW(widget));

    // Until the first page commits, the view shows the studio's canvas rather than a
    // white flash; pages without a background of their own then get the usual white.
    const GdkRGBA background = toRgba(config.background);
    webkit_web_view_set_background_color(view_.get(), &background);

    connections_.emplace_back(view_.get(), "notify::uri", G_CALLBACK(onUri), this);
    connections_.emplace_back(view_.get(), "notify::title", G_CALLBACK(onTitle), this);
    pageColor_ = std::make_unique<GtkPageColorReader>(view_.get(), delegates_.load, internalWorld);
    // What the window's commands can do follows loading, history and the editor's undo.
    for (const char* property : {"notify::is-loading", "notify::estimated-load-progress"}) {
        connections_.emplace_back(view_.get(), property, G_CALLBACK(onLoadingNotify), this);
    }
    connections_.emplace_back(webkit_web_view_get_back_forward_list(view_.get()), "changed",
                              G_CALLBACK(onHistoryChanged), this);
    connections_.emplace_back(webkit_web_view_get_editor_state(view_.get()), "changed",
                              G_CALLBACK(onEditorChanged), this);
    connections_.emplace_back(view_.get(), "load-changed", G_CALLBACK(onLoadChanged), this);
    connections_.emplace_back(view_.get(), "load-failed", G_CALLBACK(onLoadFailed), this);
    connections_.emplace_back(view_.get(), "decide-policy", G_CALLBACK(onDecidePolicy), this);
    connections_.emplace_back(view_.get(), "create", G_CALLBACK(onCreate), this);
    connections_.emplace_back(view_.get(), "web-process-terminated",
                              G_CALLBACK(onWebProcessTerminated), this);
    contextMenu_ = std::make_unique<GtkPageContextMenu>(view_.get(), delegates_.ui);
    leave_ = std::make_shared<GtkPageLeave>(view_.get(), internalWorld);
    scriptDialogs_ = std::make_unique<GtkScriptDialogs>(view_.get(), delegates_.ui, leave_);
    fileChoosers_ =
        std::make_unique<GtkFileChooserRequests>(view_.get(), delegates_.ui, *frameReports_);
    permissions_ = std::make_unique<GtkPermissionRequests>(view_.get(), delegates_.ui);

    if (config.backForwardGestures) {
        GtkSwipeGestures::attach(view_.get());
    }

    g_object_set_data(G_OBJECT(view_.get()), portKey, this);
}

GtkWebViewPort::~GtkWebViewPort() {
    if (requestedWindowsSource_ != 0) {
        g_source_remove(requestedWindowsSource_);
    }
    g_object_set_data(G_OBJECT(view_.get()), portKey, nullptr);
    g_cancellable_cancel(cancellable_.get());
    connections_.clear();
}

GtkWebViewPort* GtkWebViewPort::from(WebKitWebView* view) {
    return static_cast<GtkWebViewPort*>(g_object_get_data(G_OBJECT(view), portKey));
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
    return pageColor_->color();
}

bool GtkWebViewPort::canGoBack() const {
    return webkit_web_view_can_go_back(view_.get());
}

bool GtkWebViewPort::canGoForward() const {
    return webkit_web_view_can_go_forward(view_.get());
}

bool GtkWebViewPort::canUndo() const {
    return webkit_editor_state_is_undo_available(webkit_web_view_get_editor_state(view_.get()));
}

bool GtkWebViewPort::canRedo() const {
    return webkit_editor_state_is_redo_available(webkit_web_view_get_editor_state(view_.get()));
}

double GtkWebViewPort::loadProgress() const {
    return webkit_web_view_get_estimated_load_progress(view_.get());
}

void GtkWebViewPort::askToLeave(std::function<void(bool mayLeave)> answer) {
    leave_->ask(std::move(answer));
}

void GtkWebViewPort::print() {
    const auto operation =
        glib::GObjectRef<WebKitPrintOperation>::adopt(webkit_print_operation_new(view_.get()));
    GtkRoot* root = gtk_widget_get_root(GTK_WIDGET(view_.get()));
    webkit_print_operation_run_dialog(operation.get(),
                                      GTK_IS_WINDOW(root) ? GTK_WINDOW(root) : nullptr);
}

void GtkWebViewPort::onLoadingNotify(GObject*, GParamSpec*, gpointer self) {
    static_cast<GtkWebViewPort*>(self)->delegates_.load.webViewNavigationStateChanged();
}

void GtkWebViewPort::onHistoryChanged(WebKitBackForwardList*, WebKitBackForwardListItem*, gpointer,
                                      gpointer self) {
    static_cast<GtkWebViewPort*>(self)->delegates_.load.webViewNavigationStateChanged();
}

void GtkWebViewPort::onEditorChanged(WebKitEditorState*, gpointer self) {
    static_cast<GtkWebViewPort*>(self)->delegates_.load.webViewNavigationStateChanged();
}

void GtkWebViewPort::goBack() {
    webkit_web_view_go_back(view_.get());
}

void GtkWebViewPort::load(const PageRequest& request) {
    loadWorkarounds_.reset();
    if (request.method == "POST") {
        loadWorkarounds_.post(view_.get(), request);
        return;
    }
    const auto uriRequest = glib::GObjectRef<WebKitURIRequest>::adopt(
        webkit_uri_request_new(request.url.string().c_str()));
    if (const auto expected = Url::parse(webkit_uri_request_get_uri(uriRequest.get()))) {
        delegates_.navigation.mainFrameLoadStarting(*expected);
    }
    webkit_web_view_load_request(view_.get(), uriRequest.get());
}

void GtkWebViewPort::loadHtml(const std::string& html) {
    loadWorkarounds_.reset();
    webkit_web_view_load_html(view_.get(), html.c_str(), nullptr);
}

void GtkWebViewPort::reload() {
    webkit_web_view_reload(view_.get());
}

void GtkWebViewPort::stopLoading() {
    // A post stopped sends nothing any more.
    loadWorkarounds_.reset();
    webkit_web_view_stop_loading(view_.get());
}

void GtkWebViewPort::goForward() {
    webkit_web_view_go_forward(view_.get());
}

void GtkWebViewPort::runScript(const std::string& script) {
    webkit_web_view_evaluate_javascript(view_.get(), script.c_str(),
                                        static_cast<gssize>(script.size()), nullptr, nullptr,
                                        nullptr, nullptr, nullptr);
}

double GtkWebViewPort::zoomLevel() const {
    return webkit_web_view_get_zoom_level(view_.get());
}

void GtkWebViewPort::setZoomLevel(double level) {
    webkit_web_view_set_zoom_level(view_.get(), level);
}

void GtkWebViewPort::executeEditingCommand(EditingCommand command) {
    const char* name = WEBKIT_EDITING_COMMAND_COPY;
    switch (command) {
        case EditingCommand::undo:
            name = WEBKIT_EDITING_COMMAND_UNDO;
            break;
        case EditingCommand::redo:
            name = WEBKIT_EDITING_COMMAND_REDO;
            break;
        case EditingCommand::cut:
            name = WEBKIT_EDITING_COMMAND_CUT;
            break;
        case EditingCommand::copy:
            name = WEBKIT_EDITING_COMMAND_COPY;
            break;
        case EditingCommand::paste:
            name = WEBKIT_EDITING_COMMAND_PASTE;
            break;
        case EditingCommand::pasteAsPlainText:
            name = WEBKIT_EDITING_COMMAND_PASTE_AS_PLAIN_TEXT;
            break;
        case EditingCommand::selectAll:
            name = WEBKIT_EDITING_COMMAND_SELECT_ALL;
            break;
    }
    webkit_web_view_execute_editing_command(view_.get(), name);
}

void GtkWebViewPort::onUri(WebKitWebView*, GParamSpec*, gpointer self) {
    static_cast<GtkWebViewPort*>(self)->delegates_.load.webViewURLChanged();
}

void GtkWebViewPort::onTitle(WebKitWebView*, GParamSpec*, gpointer self) {
    static_cast<GtkWebViewPort*>(self)->delegates_.load.webViewTitleChanged();
}

void GtkWebViewPort::onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
    static_cast<GtkWebViewPort*>(self)->loadChanged(event);
}

void GtkWebViewPort::loadChanged(WebKitLoadEvent event) {
    switch (event) {
        case WEBKIT_LOAD_STARTED:
            pageColor_->loadStarted();
            loadWorkarounds_.loadStarted(webkit_web_view_get_uri(view_.get()));
            break;
        case WEBKIT_LOAD_REDIRECTED:
            break;
        case WEBKIT_LOAD_COMMITTED: {
            const bool postForm = loadWorkarounds_.committed(webkit_web_view_get_uri(view_.get()));
            if (!committedOnce_) {
                committedOnce_ = true;
                const GdkRGBA white{1, 1, 1, 1};
                webkit_web_view_set_background_color(view_.get(), &white);
            }
            if (postForm) {
                delegates_.load.webViewDidCommitPostForm();
            } else {
                delegates_.load.webViewDidCommit();
            }
            break;
        }
        case WEBKIT_LOAD_FINISHED:
            if (const auto refused = loadWorkarounds_.finished()) {
                delegates_.load.webViewDidFailLoad(*refused);
                break;
            }
            delegates_.load.webViewDidFinish();
            pageColor_->loadFinished();
            break;
    }
}

gboolean GtkWebViewPort::onLoadFailed(WebKitWebView*, WebKitLoadEvent event, char* uri,
                                      GError* error, gpointer self) {
    static_cast<GtkWebViewPort*>(self)->loadFailed(event, uri, error);
    // The window shows its own error page, or nothing.
    return TRUE;
}

void GtkWebViewPort::loadFailed(WebKitLoadEvent event, const char* uri, GError* error) {
    loadWorkarounds_.reset();
    delegates_.load.webViewDidFailLoad(
        LoadError{errorKind(error), error->message,
                  uri != nullptr ? std::optional<std::string>(uri) : std::nullopt,
                  event == WEBKIT_LOAD_COMMITTED});
}

bool GtkWebViewPort::isPrimaryButtonDown() const {
    GtkNative* native = gtk_widget_get_native(GTK_WIDGET(view_.get()));
    GdkSurface* surface = native != nullptr ? gtk_native_get_surface(native) : nullptr;
    GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(GTK_WIDGET(view_.get())));
    GdkDevice* pointer = seat != nullptr ? gdk_seat_get_pointer(seat) : nullptr;
    if (surface == nullptr || pointer == nullptr) {
        return false;
    }
    GdkModifierType state{};
    gdk_surface_get_device_position(surface, pointer, nullptr, nullptr, &state);
    return (state & GDK_BUTTON1_MASK) != 0;
}

NavigationAction GtkWebViewPort::navigationAction(WebKitNavigationAction* action,
                                                  NavigationAction::Target target) const {
    NavigationAction result;
    result.target = target;
    result.url = requestUrl(webkit_navigation_action_get_request(action));
    result.linkActivated =
        webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED;
    // Control-click and middle-click are how Linux users ask for a new window.
    result.newWindowModifier =
        (webkit_navigation_action_get_modifiers(action) & GDK_CONTROL_MASK) != 0 ||
        webkit_navigation_action_get_mouse_button(action) == 2;
    result.userGesture = webkit_navigation_action_is_user_gesture(action);
    result.redirect = webkit_navigation_action_is_redirect(action);
    return result;
}

gboolean GtkWebViewPort::onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                        WebKitPolicyDecisionType type, gpointer self) {
    static_cast<GtkWebViewPort*>(self)->decidePolicy(decision, type);
    return TRUE;
}

void GtkWebViewPort::decidePolicy(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) {
    NavigationDecision answer;
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
        auto* responseDecision = WEBKIT_RESPONSE_POLICY_DECISION(decision);
        WebKitURIResponse* response =
            webkit_response_policy_decision_get_response(responseDecision);
        NavigationResponse plain;
        plain.uri = webkit_uri_response_get_uri(response);
        plain.isMainFrame =
            webkit_response_policy_decision_is_main_frame_main_resource(responseDecision);
        SoupMessageHeaders* headers = webkit_uri_response_get_http_headers(response);
        plain.isHttp = headers != nullptr;
        if (headers != nullptr) {
            if (const char* disposition =
                    soup_message_headers_get_one(headers, "Content-Disposition")) {
                plain.contentDisposition = disposition;
            }
        }
        plain.canShowMimeType =
            webkit_response_policy_decision_is_mime_type_supported(responseDecision);
        answer = delegates_.navigation.decideNavigationResponse(plain);
    } else {
        WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
            WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        NavigationAction plain =
            navigationAction(action, type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION
                                         ? NavigationAction::Target::unknownFrame
                                         : NavigationAction::Target::newWindow);
        answer = delegates_.navigation.decideNavigationAction(plain);
    }
    // The engine is answered first: the follow-up may load another page in this view.
    applyPolicy(decision, answer.verdict);
    if (answer.then) {
        answer.then();
    }
}

GtkWidget* GtkWebViewPort::onCreate(WebKitWebView*, WebKitNavigationAction* action, gpointer self) {
    auto* port = static_cast<GtkWebViewPort*>(self);
    NavigationDecision decision = port->delegates_.navigation.decideNewWindowRequest(
        port->navigationAction(action, NavigationAction::Target::newWindow));
    if (!decision.then) {
        return nullptr;
    }
    // A view made while the engine waits for its popup becomes that popup, opener and all:
    // the request is carried out once this signal has returned.
    port->requestedWindows_.push_back(std::move(decision.then));
    if (port->requestedWindowsSource_ == 0) {
        port->requestedWindowsSource_ = g_idle_add(onRequestedWindows, port);
    }
    // Pages never get popup web views of their own.
    return nullptr;
}

gboolean GtkWebViewPort::onRequestedWindows(gpointer self) {
    auto* port = static_cast<GtkWebViewPort*>(self);
    port->requestedWindowsSource_ = 0;
    std::deque<std::function<void()>> requested;
    requested.swap(port->requestedWindows_);
    for (const auto& carryOut : requested) {
        carryOut();
    }
    return G_SOURCE_REMOVE;
}

void GtkWebViewPort::onWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason,
                                            gpointer self) {
    static_cast<GtkWebViewPort*>(self)->delegates_.load.webViewWebContentProcessDidTerminate();
}

void GtkWebViewPort::downloadStarted(WebKitDownload* download) {
    auto port = std::make_shared<GtkDownloadPort>(download);
    port->attach(delegates_.downloads.webViewDownloadStarted(port));
}

}  // namespace quorla::gtk
