#pragma once

#include <webkit/webkit.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "glib/GObjectRef.h"
#include "gtk/GtkLoadWorkarounds.h"
#include "gtk/GtkPageLeave.h"
#include "gtk/SignalConnection.h"
#include "ports/WebViewConfig.h"
#include "ports/WebViewDelegates.h"
#include "ports/WebViewPort.h"

namespace quorla::gtk {

class GtkBridgeChannel;
class GtkFileChooserRequests;
class GtkFrameReportChannel;
class GtkNavigationPolicy;
class GtkNewWindowRequests;
class GtkPagePrinting;
class GtkPageColorReader;
class GtkPageContextMenu;
class GtkPermissionRequests;
class GtkScriptDialogs;
class GtkUserInput;

// A WebKitWebView seen through the web view port: it makes the view and the pieces that
// each look after one concern of its page, and wires the engine's loading, history and
// state to the core. Signals become plain values handed to the core, and the core's answers
// are carried out.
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
    void holdUserInput(bool held) override;
    void askToLeave(std::function<void(bool mayLeave)> answer) override;
    void goBack() override;
    void load(const PageRequest& request) override;
    void loadHtml(const std::string& html) override;
    void reload() override;
    void stopLoading() override;
    void goForward() override;
    std::optional<PageHistory> history() const override;
    bool restoreHistory(const std::string& state, const std::string& page) override;
    void runScript(const std::string& script) override;
    double zoomLevel() const override;
    void setZoomLevel(double level) override;
    void executeEditingCommand(EditingCommand command) override;
    bool isPrimaryButtonDown() const override;

private:
    static void onUri(WebKitWebView*, GParamSpec*, gpointer self);
    static void onTitle(WebKitWebView*, GParamSpec*, gpointer self);
    static void onLoadingNotify(GObject*, GParamSpec*, gpointer self);
    static void onHistoryChanged(WebKitBackForwardList*, WebKitBackForwardListItem*, gpointer,
                                 gpointer self);
    static void onEditorChanged(WebKitEditorState*, gpointer self);
    static void onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self);
    static gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent event, char* uri, GError* error,
                                 gpointer self);
    static void onWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason,
                                       gpointer self);

    void loadChanged(WebKitLoadEvent event);
    void loadFailed(WebKitLoadEvent event, const char* uri, GError* error);

    glib::GObjectRef<WebKitUserContentManager> contentManager_;
    glib::GObjectRef<WebKitWebView> view_;
    WebViewDelegates delegates_;
    bool committedOnce_ = false;
    // What the page's scripts tell the application: the bridge's calls, the frames' reports.
    std::unique_ptr<GtkBridgeChannel> bridge_;
    std::unique_ptr<GtkFrameReportChannel> frameReports_;
    // The page's colour for the header bar; made with the view.
    std::unique_ptr<GtkPageColorReader> pageColor_;
    // Where the page may go, and the windows it asks for.
    std::unique_ptr<GtkNavigationPolicy> navigationPolicy_;
    std::unique_ptr<GtkNewWindowRequests> newWindows_;
    // What the engine cannot do for a load the way the studio needs, made up for.
    GtkLoadWorkarounds loadWorkarounds_;
    // Shared with the answers to the page's questions, which may come after the view went.
    std::shared_ptr<GtkPageLeave> leave_;
    // What the page asks of the user, each handed to the core.
    std::unique_ptr<GtkPageContextMenu> contextMenu_;
    std::unique_ptr<GtkScriptDialogs> scriptDialogs_;
    std::unique_ptr<GtkFileChooserRequests> fileChoosers_;
    std::unique_ptr<GtkPermissionRequests> permissions_;
    std::unique_ptr<GtkPagePrinting> printing_;
    std::unique_ptr<GtkUserInput> userInput_;
    std::vector<SignalConnection> connections_;
};

}  // namespace quorla::gtk
