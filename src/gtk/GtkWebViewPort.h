#pragma once

#include <webkit/webkit.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/FrameReports.h"
#include "glib/GObjectRef.h"
#include "gtk/GtkPageLeave.h"
#include "gtk/SignalConnection.h"
#include "ports/WebViewConfig.h"
#include "ports/WebViewDelegates.h"
#include "ports/WebViewPort.h"

namespace quorla::gtk {

// A WebKitWebView seen through the web view port: signals become plain values handed to
// the core, and the core's answers are carried out.
class GtkWebViewPort final : public WebViewPort {
public:
    GtkWebViewPort(WebKitNetworkSession* session, const WebViewConfig& config,
                   const WebViewDelegates& delegates);
    ~GtkWebViewPort() override;
    GtkWebViewPort(const GtkWebViewPort&) = delete;
    GtkWebViewPort& operator=(const GtkWebViewPort&) = delete;

    WebKitWebView* view() const { return view_.get(); }
    // The port of a view made by this class, or null.
    static GtkWebViewPort* from(WebKitWebView* view);
    // A download this view started.
    void downloadStarted(WebKitDownload* download);
    // Gives every later load of the application's own this time-out instead of the one it
    // asks for, so tests see a load time out without waiting a minute. Tests only.
    void setLoadTimeoutForTests(std::chrono::milliseconds timeout) { timeoutForTests_ = timeout; }

    std::optional<std::string> uri() const override;
    std::string title() const override;
    bool isLoading() const override;
    std::optional<Color> pageBackground() const override;
    bool canGoBack() const override;
    bool canGoForward() const override;
    bool canUndo() const override;
    bool canRedo() const override;
    double loadProgress() const override;
    void print() override;
    void askToLeave(std::function<void(bool mayLeave)> answer) override;
    void goBack() override;
    void load(const PageRequest& request) override;
    void loadHtml(const std::string& html) override;
    void reload() override;
    void stopLoading() override;
    void goForward() override;
    void runScript(const std::string& script) override;
    double zoomLevel() const override;
    void setZoomLevel(double level) override;
    void executeEditingCommand(EditingCommand command) override;
    bool isPrimaryButtonDown() const override;

private:
    static void onUri(WebKitWebView*, GParamSpec*, gpointer self);
    static void onTitle(WebKitWebView*, GParamSpec*, gpointer self);
    static void onThemeColor(WebKitWebView*, GParamSpec*, gpointer self);
    static void onLoadingNotify(GObject*, GParamSpec*, gpointer self);
    static void onHistoryChanged(WebKitBackForwardList*, WebKitBackForwardListItem*, gpointer,
                                 gpointer self);
    static void onEditorChanged(WebKitEditorState*, gpointer self);
    static void onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self);
    static gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent event, char* uri, GError* error,
                                 gpointer self);
    static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, gpointer self);
    static void onFrameReport(WebKitUserContentManager*, JSCValue* message, gpointer self);
    static void onBridgeMessage(WebKitUserContentManager*, JSCValue* message, gpointer self);
    static gboolean onScriptDialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer self);
    static gboolean onFileChooser(WebKitWebView*, WebKitFileChooserRequest* request, gpointer self);
    static gboolean onPermissionRequest(WebKitWebView*, WebKitPermissionRequest* request,
                                        gpointer self);
    static gboolean onContextMenu(WebKitWebView*, WebKitContextMenu* menu, WebKitHitTestResult*,
                                  gpointer self);
    static GtkWidget* onCreate(WebKitWebView*, WebKitNavigationAction* action, gpointer self);
    static gboolean onRequestedWindows(gpointer self);
    static void onWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason,
                                       gpointer self);
    static void onPageColor(GObject* view, GAsyncResult* result, gpointer self);
    static gboolean onLoadTimeout(gpointer self);

    void loadChanged(WebKitLoadEvent event);
    void loadFailed(WebKitLoadEvent event, const char* uri, GError* error);
    bool refusedByEngine() const;
    void decidePolicy(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type);
    NavigationAction navigationAction(WebKitNavigationAction* action,
                                      NavigationAction::Target target) const;
    void readPageColor();
    void startTimeout(const PageRequest& request);
    void stopTimeout();

    glib::GObjectRef<WebKitUserContentManager> contentManager_;
    glib::GObjectRef<WebKitWebView> view_;
    WebViewDelegates delegates_;
    std::optional<Color> scriptedColor_;
    bool committedOnce_ = false;
    // Whose each navigation is, as the frames and the application's own loads tell it.
    FrameReports frameReports_;
    // Windows the page asked for, carried out once the engine's request has returned.
    std::deque<NavigationAction> requestedWindows_;
    guint requestedWindowsSource_ = 0;
    // Whether the file input the user just used takes a folder.
    bool fileInputTakesFolders_ = false;
    guint timeoutSource_ = 0;
    std::string timeoutUri_;
    // The address the current load started for.
    std::string startedUri_;
    bool refusedByEngine_ = false;
    bool timedOut_ = false;
    std::optional<std::chrono::milliseconds> timeoutForTests_;
    // The next page to commit is the form that makes our own post, not the site's answer.
    bool formPageCommitPending_ = false;
    glib::GObjectRef<GCancellable> cancellable_;
    // Shared with the answers to the page's questions, which may come after the view went.
    std::shared_ptr<GtkPageLeave> leave_;
    std::vector<SignalConnection> connections_;
};

}  // namespace quorla::gtk
