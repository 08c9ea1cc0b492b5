/*
 * Makes windows, dialogs and downloads for one GtkApplication and runs work later on the GLib main
 * loop. The web views made here and the downloads started here go through one network session,
 * created at first need, and that session's download signal is sorted between the pages and the
 * application itself. The object hands its own address to GLib as callback data for weak
 * references, signals and posted tasks, so its destructor has to withdraw these before the memory
 * goes. Windows and dialogs share its lists by reference, which means it must outlive them.
 */
#include "gtk/GtkWindowSystem.h"

#include <algorithm>

#include "glib/GObjectRef.h"
#include "glib/GUniquePtr.h"
#include "gtk/GtkDialogs.h"
#include "gtk/GtkDownloadPort.h"
#include "gtk/GtkWebViewPort.h"
#include "gtk/GtkWindowPort.h"

namespace quorla::gtk {

// One is allocated for each posted task and belongs to its GLib source, whose destroy notify,
// freePosted, deletes it. The source id is filled in after the source is added, since it isn't
// known earlier.
struct GtkWindowSystem::PostedTask {
    GtkWindowSystem* owner;
    std::function<void()> task;
    guint source = 0;
};

GtkWindowSystem::GtkWindowSystem(GtkApplication* application, const std::string& applicationId,
                                 GtkMenuBar& menus)
    : application_(application), applicationId_(applicationId), menus_(menus) {}

GtkWindowSystem::~GtkWindowSystem() {
    for (WebKitWebView* view : liveViews_) {
        // A view may outlive this object, and its finalization would then call onViewFinalized
        // with a dangling pointer.
        g_object_weak_unref(G_OBJECT(view), onViewFinalized, this);
    }
    // Removing a source frees its task, and with it whatever the task kept alive.
    const auto sources = postedSources_;
    // Walks the copy because g_source_remove calls freePosted, which erases the id from
    // postedSources_ and would invalidate an iterator into that set.
    for (guint source : sources) {
        g_source_remove(source);
    }
}

// Only builds the path and creates nothing; the file lies in the same data directory that
// networkSession() makes.
std::string GtkWindowSystem::privateCookieFile() const {
    const glib::GUniquePtr<char> cookies(g_build_filename(
        g_get_user_data_dir(), applicationId_.c_str(), "webkit", "cookies.sqlite", nullptr));
    return cookies.get();
}

// The session is created on the first call and reused after that. The pointer returned is
// borrowed: session_ keeps the reference.
WebKitNetworkSession* GtkWindowSystem::networkSession() {
    if (!session_) {
        const glib::GUniquePtr<char> data(
            g_build_filename(g_get_user_data_dir(), applicationId_.c_str(), "webkit", nullptr));
        const glib::GUniquePtr<char> cache(
            g_build_filename(g_get_user_cache_dir(), applicationId_.c_str(), "webkit", nullptr));
        session_ = glib::GObjectRef<WebKitNetworkSession>::adopt(
            webkit_network_session_new(data.get(), cache.get()));
        // The cookies stay in memory until GtkSealedCookies knows where they are kept.
        g_mkdir_with_parents(data.get(), 0700);
        downloadStarted_ = SignalConnection(session_.get(), "download-started",
                                            G_CALLBACK(onDownloadStarted), this);
    }
    return session_.get();
}

std::unique_ptr<WindowPort> GtkWindowSystem::createWindow(const WindowConfig& config,
                                                          const WebViewConfig& webViewConfig,
                                                          WindowObserver& observer,
                                                          const WebViewDelegates& delegates) {
    auto webView = std::make_unique<GtkWebViewPort>(networkSession(), webViewConfig, delegates);
    // The view's address is taken now, as webView is moved into the window below and is null from
    // then on.
    liveViews_.push_back(webView->view());
    g_object_weak_ref(G_OBJECT(webView->view()), onViewFinalized, this);
    auto window = std::make_unique<GtkWindowPort>(application_, config, std::move(webView),
                                                  observer, windows_, menus_);
    // onWindowsChanged is looked up at each call, so a handler set or replaced after the window
    // was made is still the one told.
    window->onChanged = [this] {
        if (onWindowsChanged) {
            onWindowsChanged();
        }
    };
    // The callback was not yet set while the window was being constructed, so its opening is
    // announced by hand.
    window->onChanged();
    window->onPainted = [this] { heapTrim_.soon(); };
    return window;
}

// By now the view is being torn down, so its pointer serves just as an address to compare. GLib
// has already dropped the weak reference, and taking the view off the list keeps the destructor
// from removing it again.
void GtkWindowSystem::onViewFinalized(gpointer self, GObject* view) {
    auto* system = static_cast<GtkWindowSystem*>(self);
    std::erase(system->liveViews_, reinterpret_cast<WebKitWebView*>(view));
    // A window and its page have gone.
    system->heapTrim_.soon();
}

namespace {
// Marks a download as the application's own; only its presence is tested, not its value.
constexpr const char* ownDownloadKey = "quorla-own-download";
}

void GtkWindowSystem::onDownloadStarted(WebKitNetworkSession*, WebKitDownload* download,
                                        gpointer self) {
    // The engine may announce the application's own download during the call that starts
    // it, or after it.
    if (static_cast<GtkWindowSystem*>(self)->startingDownload_ ||
        g_object_get_data(G_OBJECT(download), ownDownloadKey) != nullptr) {
        return;
    }
    // Null when the download did not come from a web view; it is then cancelled like one whose
    // view has no port.
    WebKitWebView* view = webkit_download_get_web_view(download);
    GtkWebViewPort* port = view != nullptr ? GtkWebViewPort::from(view) : nullptr;
    if (port != nullptr) {
        port->downloadStarted(download);
    } else {
        // Nothing of ours asked for it.
        webkit_download_cancel(download);
    }
}

namespace {

// Keeps the list of dialogs of the window system current.
class ListedDialogs final : public DialogPort {
public:
    ListedDialogs(GtkWindow* parent, std::vector<GtkDialogs*>& list)
        : dialogs_(parent), list_(list) {
        // The list holds the address of a member, so the destructor must take it out before
        // dialogs_ is destroyed.
        list_.push_back(&dialogs_);
    }
    ~ListedDialogs() override { std::erase(list_, &dialogs_); }
    void showMessage(const Message& message, std::function<void(MessageAnswer)> done) override {
        dialogs_.showMessage(message, std::move(done));
    }
    void showOpenPanel(const OpenPanel& panel,
                       std::function<void(std::optional<std::vector<std::string>>)> done) override {
        dialogs_.showOpenPanel(panel, std::move(done));
    }
    void showSavePanel(const SavePanel& panel,
                       std::function<void(std::optional<std::string>)> done) override {
        dialogs_.showSavePanel(panel, std::move(done));
    }
    void dismissAll() override { dialogs_.dismissAll(); }

private:
    GtkDialogs dialogs_;
    std::vector<GtkDialogs*>& list_;
};

}  // namespace

// A null parent matches no window and gives dialogs without a parent window.
std::unique_ptr<DialogPort> GtkWindowSystem::createDialogs(WindowPort* parent) {
    // Every window was made here, so the one asked for is among ours.
    const auto window = std::find_if(windows_.begin(), windows_.end(), [parent](GtkWindowPort* w) {
        return static_cast<WindowPort*>(w) == parent;
    });
    return std::make_unique<ListedDialogs>(window != windows_.end() ? (*window)->window() : nullptr,
                                           dialogs_);
}

WindowPort* GtkWindowSystem::keyWindow() {
    for (GtkWindowPort* window : windows_) {
        if (window->isActive()) {
            return window;
        }
    }
    // While a window's own dialog has the focus, the user is still at that window: it stays
    // the one in front, and no other window takes its place.
    GListModel* toplevels = gtk_window_get_toplevels();
    for (guint i = 0; i < g_list_model_get_n_items(toplevels); ++i) {
        // g_list_model_get_item returns a new reference, which adopt takes over and releases on
        // each pass.
        const auto toplevel =
            glib::GObjectRef<GtkWindow>::adopt(GTK_WINDOW(g_list_model_get_item(toplevels, i)));
        if (!gtk_window_is_active(toplevel.get())) {
            continue;
        }
        // Climbs the whole chain of owners: if dialog B belongs to window A and dialog C to B, an
        // active C leads to B, which is no window of ours, then to A, which is returned.
        for (GtkWindow* owner = gtk_window_get_transient_for(toplevel.get()); owner != nullptr;
             owner = gtk_window_get_transient_for(owner)) {
            for (GtkWindowPort* window : windows_) {
                if (window->window() == owner) {
                    return window;
                }
            }
        }
    }
    return nullptr;
}

void GtkWindowSystem::activateApplication() {
    GtkWindow* window = gtk_application_get_active_window(application_);
    if (window != nullptr) {
        gtk_window_present(window);
    }
}

// The task never runs inside this call, but from the main loop once nothing of higher priority is
// waiting. Call it on the main loop's thread: the id is recorded after the source is attached, and
// freePosted must not run before that.
void GtkWindowSystem::post(std::function<void()> task) {
    auto* posted = new PostedTask{this, std::move(task)};
    posted->source = g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, runPosted, posted, freePosted);
    postedSources_.insert(posted->source);
}

void GtkWindowSystem::startDownload(
    const std::string& url,
    std::function<std::shared_ptr<DownloadDelegate>(std::shared_ptr<DownloadPort>)> attach) {
    WebKitNetworkSession* session = networkSession();
    startingDownload_ = true;
    const auto download = glib::GObjectRef<WebKitDownload>::adopt(
        webkit_network_session_download_uri(session, url.c_str()));
    startingDownload_ = false;
    // The flag covers an announcement made during the call above; this mark covers one that
    // arrives after the flag is cleared.
    g_object_set_data(G_OBJECT(download.get()), ownDownloadKey, GINT_TO_POINTER(1));
    auto port = std::make_shared<GtkDownloadPort>(download.get());
    port->attach(attach(port));
}

void GtkWindowSystem::postAfter(std::chrono::milliseconds delay, std::function<void()> task) {
    auto* posted = new PostedTask{this, std::move(task)};
    // Runs at default priority, so a due timer goes ahead of tasks from post(). The delay must not
    // be negative, as it is cast to an unsigned count of milliseconds.
    posted->source = g_timeout_add_full(G_PRIORITY_DEFAULT, static_cast<guint>(delay.count()),
                                        runPosted, posted, freePosted);
    postedSources_.insert(posted->source);
}

// Unlike keyWindow(), this does not follow a dialog to its owner, so it gives 0 while a dialog has
// the focus.
int GtkWindowSystem::frontWindowNumber() const {
    for (const GtkWindowPort* window : windows_) {
        if (window->isActive()) {
            return window->number();
        }
    }
    return 0;
}

gboolean GtkWindowSystem::runPosted(gpointer task) {
    auto* posted = static_cast<PostedTask*>(task);
    posted->task();
    // Makes the task run once: GLib drops the source and then calls freePosted.
    return G_SOURCE_REMOVE;
}

// Reached both after a task has run and when the destructor removes one still waiting, so the
// owner's set holds just the ids of sources yet to be freed.
void GtkWindowSystem::freePosted(gpointer task) {
    auto* posted = static_cast<PostedTask*>(task);
    posted->owner->postedSources_.erase(posted->source);
    delete posted;
}

}  // namespace quorla::gtk
