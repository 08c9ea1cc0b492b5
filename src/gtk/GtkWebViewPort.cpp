/*
 * Wraps one WebKit view for the rest of the application: commands become engine calls, and engine
 * signals become calls on the delegates. The constructor builds the view and hangs a set of
 * helpers on it, some of which share the content manager, the script world or one another. A load
 * starts in load or loadHtml, comes back through loadChanged or loadFailed, and passes
 * loadWorkarounds_ at each stage, which can change what the delegate is told. State such as the
 * address, title and progress is read from the view on demand and not cached here.
 */
#include "gtk/GtkWebViewPort.h"

#include <gtk/gtk.h>

#include <utility>

#include "gtk/GtkBridgeChannel.h"
#include "gtk/GtkDownloadPort.h"
#include "gtk/GtkEditingCommands.h"
#include "gtk/GtkFileChooserRequests.h"
#include "gtk/GtkFrameReportChannel.h"
#include "gtk/GtkNavigationPolicy.h"
#include "gtk/GtkNewWindowRequests.h"
#include "gtk/GtkPageColorReader.h"
#include "gtk/GtkPageContextMenu.h"
#include "gtk/GtkPageHistory.h"
#include "gtk/GtkPagePrinting.h"
#include "gtk/GtkPermissionRequests.h"
#include "gtk/GtkScriptDialogs.h"
#include "gtk/GtkSwipeGestures.h"
#include "gtk/GtkUserInput.h"
#include "gtk/GtkWebViewSettings.h"

namespace quorla::gtk {
namespace {

GdkRGBA toRgba(const Color& color) {
    return GdkRGBA{static_cast<float>(color.red), static_cast<float>(color.green),
                   static_cast<float>(color.blue), static_cast<float>(color.alpha)};
}

// The world of the application's own page scripts, which the page's scripts cannot reach.
constexpr const char* internalWorld = "quorla-internal";
// Names the slot in the view's object data that holds a plain, unowned pointer to the port; from()
// reads it back.
constexpr const char* portKey = "quorla-web-view-port";

// Error codes are only unique within their domain, so each test matches domain and code together.
// A load that was cancelled or that a policy decision cut off is kept apart from the rest, because
// neither means that the page could not be reached.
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

}  // namespace

// The order matters. The content manager is a construct-only property of the view, so it and its
// two channels are made first; the helpers need the finished view, and some need an earlier
// helper.
GtkWebViewPort::GtkWebViewPort(WebKitNetworkSession* session, const WebViewConfig& config,
                               const WebViewDelegates& delegates)
    : delegates_(delegates) {
    const auto settings = GtkWebViewSettings::make(config);
    // The new manager comes with a full reference, which is adopted without adding another.
    contentManager_ =
        glib::GObjectRef<WebKitUserContentManager>::adopt(webkit_user_content_manager_new());
    frameReports_ = std::make_unique<GtkFrameReportChannel>(contentManager_.get(), internalWorld,
                                                            delegates_.navigation);
    bridge_ = std::make_unique<GtkBridgeChannel>(contentManager_.get(), delegates_.messages);

    // Unrelated to any other view, so the engine gives the page a process of its own: a
    // page's dialog or crash stops that window only.
    auto* widget =
        g_object_new(WEBKIT_TYPE_WEB_VIEW, "network-session", session, "settings", settings.get(),
                     "user-content-manager", contentManager_.get(), nullptr);
    // A new widget starts with a floating reference. Sinking it makes this object an owner, so the
    // view survives being taken out of its parent.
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
    // The history list and the editor state are objects of their own with their own signals, so
    // watching the view's properties alone would miss these changes.
    connections_.emplace_back(webkit_web_view_get_back_forward_list(view_.get()), "changed",
                              G_CALLBACK(onHistoryChanged), this);
    connections_.emplace_back(webkit_web_view_get_editor_state(view_.get()), "changed",
                              G_CALLBACK(onEditorChanged), this);
    connections_.emplace_back(view_.get(), "load-changed", G_CALLBACK(onLoadChanged), this);
    connections_.emplace_back(view_.get(), "load-failed", G_CALLBACK(onLoadFailed), this);
    navigationPolicy_ = std::make_unique<GtkNavigationPolicy>(view_.get(), delegates_.navigation);
    newWindows_ = std::make_unique<GtkNewWindowRequests>(view_.get(), delegates_.navigation);
    connections_.emplace_back(view_.get(), "web-process-terminated",
                              G_CALLBACK(onWebProcessTerminated), this);
    contextMenu_ = std::make_unique<GtkPageContextMenu>(view_.get(), delegates_.ui);
    // Shared with the script dialogs, which get the same object that askToLeave later asks.
    leave_ = std::make_shared<GtkPageLeave>(view_.get(), internalWorld);
    scriptDialogs_ = std::make_unique<GtkScriptDialogs>(view_.get(), delegates_.ui, leave_);
    // Takes the frame reports by reference, so that channel has to exist already and stay in place
    // while the choosers use it.
    fileChoosers_ =
        std::make_unique<GtkFileChooserRequests>(view_.get(), delegates_.ui, *frameReports_);
    permissions_ = std::make_unique<GtkPermissionRequests>(view_.get(), delegates_.ui);
    userInput_ = std::make_unique<GtkUserInput>(view_.get(), delegates_.ui);
    printing_ = std::make_unique<GtkPagePrinting>(view_.get(), delegates_.ui);

    if (config.backForwardGestures) {
        GtkSwipeGestures::attach(view_.get());
    }

    g_object_set_data(G_OBJECT(view_.get()), portKey, this);
}

// The slot is emptied first, so that from() gives null if the view lives on through another
// reference. The connections go before the members are destroyed, because their handlers use the
// page colour reader and the load workarounds through this pointer.
GtkWebViewPort::~GtkWebViewPort() {
    g_object_set_data(G_OBJECT(view_.get()), portKey, nullptr);
    connections_.clear();
}

// Gives null for a view that has no port, so callers have to check the result.
GtkWebViewPort* GtkWebViewPort::from(WebKitWebView* view) {
    return static_cast<GtkWebViewPort*>(g_object_get_data(G_OBJECT(view), portKey));
}

// A view that has loaded nothing has no address, which is told apart from an empty one; title()
// folds both cases into an empty string.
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
    return GtkEditingCommands::canUndo(view_.get());
}

bool GtkWebViewPort::canRedo() const {
    return GtkEditingCommands::canRedo(view_.get());
}

// An estimate from 0.0 to 1.0; each change of it also reaches the delegate through
// onLoadingNotify.
double GtkWebViewPort::loadProgress() const {
    return webkit_web_view_get_estimated_load_progress(view_.get());
}

void GtkWebViewPort::askToLeave(std::function<void(bool mayLeave)> answer) {
    leave_->ask(std::move(answer));
}

void GtkWebViewPort::holdUserInput(bool held) {
    userInput_->hold(held);
}

void GtkWebViewPort::print() {
    printing_->run();
}

// This handler and the next two send the same notice without saying what changed. The delegate has
// to read the current values back, through isLoading, loadProgress, canGoBack or canUndo for
// example, and may be called many times in one load.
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

std::optional<PageHistory> GtkWebViewPort::history() const {
    return GtkPageHistory::of(view_.get());
}

bool GtkWebViewPort::restoreHistory(const std::string& state, const std::string& page) {
    return GtkPageHistory::restore(view_.get(), state, page);
}

// Whatever an earlier load left in the workarounds is dropped first, so it cannot be applied to
// this one. A method of exactly "POST" takes its own path and returns before the announcement
// below; other requests are loaded by their address alone.
void GtkWebViewPort::load(const PageRequest& request) {
    loadWorkarounds_.reset();
    if (request.method == "POST") {
        loadWorkarounds_.post(view_.get(), request);
        return;
    }
    const auto uriRequest = glib::GObjectRef<WebKitURIRequest>::adopt(
        webkit_uri_request_new(request.url.string().c_str()));
    // The address is read back from WebKit's request, not taken from the caller, because the
    // engine may spell it differently, for instance with a slash added after a bare host. The
    // announcement must come before the load call, so the navigation delegate knows what to
    // expect. An address that does not parse is not announced, but is still handed to the engine.
    if (const auto expected = Url::parse(webkit_uri_request_get_uri(uriRequest.get()))) {
        delegates_.navigation.mainFrameLoadStarting(*expected);
    }
    webkit_web_view_load_request(view_.get(), uriRequest.get());
}

// With no base address the document counts as about:blank, so relative links in the HTML have
// nothing to resolve against. No main frame load is announced here.
void GtkWebViewPort::loadHtml(const std::string& html) {
    loadWorkarounds_.reset();
    webkit_web_view_load_html(view_.get(), html.c_str(), nullptr);
}

void GtkWebViewPort::reload() {
    webkit_web_view_reload(view_.get());
}

// A running load that is stopped comes back through onLoadFailed with WebKit's cancelled error,
// which errorKind maps to LoadError::Kind::cancelled.
void GtkWebViewPort::stopLoading() {
    // A post stopped sends nothing any more.
    loadWorkarounds_.reset();
    webkit_web_view_stop_loading(view_.get());
}

void GtkWebViewPort::goForward() {
    webkit_web_view_go_forward(view_.get());
}

// Runs in the page's own script world, not the internal one, since no world is named. There is no
// callback either, so the script's result and any exception are dropped.
void GtkWebViewPort::runScript(const std::string& script) {
    webkit_web_view_evaluate_javascript(view_.get(), script.c_str(),
                                        static_cast<gssize>(script.size()), nullptr, nullptr,
                                        nullptr, nullptr, nullptr);
}

// The level is a factor: 1.0 is the natural size and 1.5 is half as large again.
double GtkWebViewPort::zoomLevel() const {
    return webkit_web_view_get_zoom_level(view_.get());
}

void GtkWebViewPort::setZoomLevel(double level) {
    webkit_web_view_set_zoom_level(view_.get(), level);
}

void GtkWebViewPort::executeEditingCommand(EditingCommand command) {
    GtkEditingCommands::execute(view_.get(), command);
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
        // At this stage the view's address is the one requested; by the commit it is the one
        // reached after any redirects. The workarounds are given both.
        case WEBKIT_LOAD_STARTED:
            pageColor_->loadStarted();
            loadWorkarounds_.loadStarted(webkit_web_view_get_uri(view_.get()));
            break;
        case WEBKIT_LOAD_REDIRECTED:
            break;
        case WEBKIT_LOAD_COMMITTED: {
            // Asked before the delegate is called, because the answer decides which of the two
            // commit notices goes out; a commit sends one of them, not both.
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
        // WebKit also emits this event after load-failed, so arriving here does not by itself mean
        // that the page loaded.
        case WEBKIT_LOAD_FINISHED:
            // The workarounds can turn a load the engine calls finished into a failure. The
            // delegate then gets that error in place of webViewDidFinish, and the colour reader is
            // not told of an end.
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

// The last field records whether the failure struck after the page had committed: an error during
// WEBKIT_LOAD_STARTED gives false, one during WEBKIT_LOAD_COMMITTED gives true. A missing address
// becomes an empty optional, since a string cannot be built from null.
void GtkWebViewPort::loadFailed(WebKitLoadEvent event, const char* uri, GError* error) {
    loadWorkarounds_.reset();
    delegates_.load.webViewDidFailLoad(
        LoadError{errorKind(error), error->message,
                  uri != nullptr ? std::optional<std::string>(uri) : std::nullopt,
                  event == WEBKIT_LOAD_COMMITTED});
}

// Asks the display for the pointer's present state instead of following press and release events.
// A view outside any window has no native and a seat may have no pointer; both cases count as not
// pressed.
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
    // The state also carries modifier keys and other buttons, so the one bit is masked out: Shift
    // with the primary button gives true, Shift alone gives false.
    return (state & GDK_BUTTON1_MASK) != 0;
}

// The reason is not passed on, so a crash and a process ended for exceeding its memory limit look
// the same to the delegate.
void GtkWebViewPort::onWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason,
                                            gpointer self) {
    static_cast<GtkWebViewPort*>(self)->delegates_.load.webViewWebContentProcessDidTerminate();
}

// The delegate sees the port first, because attach needs what that call returns. The local
// reference ends with this method, so the port lasts only if something else has kept a share of
// it.
void GtkWebViewPort::downloadStarted(WebKitDownload* download) {
    auto port = std::make_shared<GtkDownloadPort>(download);
    port->attach(delegates_.downloads.webViewDownloadStarted(port));
}

}  // namespace quorla::gtk
