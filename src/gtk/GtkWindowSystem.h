#pragma once

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "glib/GObjectRef.h"
#include "gtk/GtkMenuBar.h"
#include "gtk/HeapTrim.h"
#include "gtk/SignalConnection.h"
#include "ports/WindowSystemPort.h"

namespace quorla::gtk {

class GtkWindowPort;

// Windows and web views of one GtkApplication. All studio web views share one
// persistent network session of the application's own, so cookies and site storage
// are common to every window and kept across runs (the cookies as GtkSealedCookies
// decides).
class GtkWindowSystem final : public WindowSystemPort {
public:
    // Each window's own menus are rendered by the application's menu bar.
    GtkWindowSystem(GtkApplication* application, const std::string& applicationId,
                    GtkMenuBar& menus);
    ~GtkWindowSystem() override;
    GtkWindowSystem(const GtkWindowSystem&) = delete;
    GtkWindowSystem& operator=(const GtkWindowSystem&) = delete;

    std::unique_ptr<WindowPort> createWindow(const WindowConfig& config,
                                             const WebViewConfig& webViewConfig,
                                             WindowObserver& observer,
                                             const WebViewDelegates& delegates) override;
    std::unique_ptr<DialogPort> createDialogs(WindowPort* parent) override;
    WindowPort* keyWindow() override;
    void activateApplication() override;
    void post(std::function<void()> task) override;
    void postAfter(std::chrono::milliseconds delay, std::function<void()> task) override;
    void startDownload(
        const std::string& url,
        std::function<std::shared_ptr<DownloadDelegate>(std::shared_ptr<DownloadPort>)> attach)
        override;
    // The number of the window with the focus, or 0.
    int frontWindowNumber() const;

    WebKitNetworkSession* networkSession();
    // Where the cookies are kept where no keyring can seal them.
    std::string privateCookieFile() const;
    // Told when a window opens, closes or is renamed.
    std::function<void()> onWindowsChanged;
    const std::vector<GtkWindowPort*>& windows() const { return windows_; }
    // The dialogs of every window (and the free-standing ones), for tests that answer them.
    const std::vector<class GtkDialogs*>& dialogs() const { return dialogs_; }

private:
    struct PostedTask;
    static gboolean runPosted(gpointer task);
    static void freePosted(gpointer task);
    static void onDownloadStarted(WebKitNetworkSession*, WebKitDownload* download, gpointer self);
    // Set while the application itself starts a download, which it follows itself.
    bool startingDownload_ = false;
    static void onViewFinalized(gpointer self, GObject* view);

    GtkApplication* application_;
    std::string applicationId_;
    GtkMenuBar& menus_;
    glib::GObjectRef<WebKitNetworkSession> session_;
    SignalConnection downloadStarted_;
    std::vector<GtkWindowPort*> windows_;
    // Not owned: weak references, dropped as each view is finalized.
    std::vector<WebKitWebView*> liveViews_;
    std::vector<class GtkDialogs*> dialogs_;
    std::set<guint> postedSources_;
    // Once drawing has stopped for a moment.
    HeapTrim heapTrim_{std::chrono::seconds(1), std::chrono::seconds(30)};
};

}  // namespace quorla::gtk
