#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <map>
#include <string>

#include "core/DownloadList.h"
#include "core/LinksFromOutside.h"
#include "core/MediaPermissions.h"
#include "core/MenuBar.h"
#include "core/NotificationClicks.h"
#include "core/OpenWindows.h"
#include "core/QuitRequest.h"
#include "core/RunningDownloads.h"
#include "core/SessionKeeper.h"
#include "core/Site.h"
#include "core/StudioWindowController.h"
#include "core/WeakSelf.h"
#include "core/WebAuthenticationBroker.h"
#include "core/WindowOpener.h"
#include "core/WindowServices.h"
#include "ports/DesktopPort.h"
#include "ports/FilePort.h"
#include "ports/LogPort.h"
#include "ports/MenuBarPort.h"
#include "ports/NotificationPort.h"
#include "ports/RandomPort.h"
#include "ports/SessionStorePort.h"
#include "ports/WindowSystemPort.h"
#include "values/MenuCommand.h"
#include "values/Point.h"
#include "values/Url.h"

namespace quorla {

// The application's one delegate: starts it, owns the registry of open windows, and hands
// what the desktop asks of the application to the piece it is for (links from outside, clicks
// on notifications, a quit, the session). Every window of the application is opened through
// openWindow().
class AppDelegate final : public WindowOpener, private OpenWindows {
public:
    struct Platform {
        WindowSystemPort& windowSystem;
        DesktopPort& desktop;
        RandomPort& random;
        MenuBarPort& menuBar;
        NotificationPort& notifications;
        LogPort& log;
        FilePort& files;
        SessionStorePort& session;
    };

    // `loadTimeLimit`, when given, is how long every load of the application's own may take to
    // show a page, whatever its request asks for.
    AppDelegate(Platform platform, Site site,
                std::optional<std::chrono::milliseconds> loadTimeLimit = std::nullopt);
    ~AppDelegate() override;
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    // Brings back the windows of the last run, then queues the rest of the launch: a window
    // on the start page unless one is open by then.
    void applicationDidFinishLaunching();
    // Opens a window for the URL, the start page for a landing page, or nothing but the
    // browser for a public page of the site (the answer is then null).
    StudioWindowController* openWindow(const Url& url) override;
    // URLs the desktop asks us to open, in the order given, each on its own: sign-in
    // callbacks go to the pending sign-in; a deep link brings forward the window that
    // shows its book, or opens a window at its page; anything else is ignored.
    void openUrls(const std::vector<std::string>& urls);
    // Windows showing the error page try again when the network comes back.
    void networkAvailabilityChanged(bool available);
    // The launcher was used again while we run.
    bool applicationShouldHandleReopen(bool hasVisibleWindows);
    static bool applicationShouldTerminateAfterLastWindowClosed() { return false; }
    void newWindow();
    // A menu command aimed at one window (its page's undo or redo).
    void performAction(MenuCommand command, const std::string& windowId);
    // A command of the page menus of one window, by the page's id for it.
    void runStudioCommand(const std::string& windowId, const std::string& commandId);
    StudioWindowController* windowWithId(const std::string& windowId) const;
    // The user clicked one of our notifications; its user information as texts (values
    // of any other kind were left out).
    void notificationClicked(const std::map<std::string, std::string>& userInfo);
    MenuBar& menuBar() { return menuBar_; }
    const Site& site() const { return site_; }

    bool hasVisibleWindows() const;

    // The application is about to quit: the open windows are kept for the next run, and
    // running downloads are cancelled, so that none is left half-written; the platform lets
    // the engine confirm before it goes.
    void applicationWillTerminate();
    // The desktop session is ending and will not wait for questions: the windows are kept.
    void sessionWillEnd();
    bool hasRunningDownloads() const { return !downloads_.empty(); }
    // The user asked to quit: with downloads running, the user is asked first, then each
    // page may ask to stay; `quit` runs only once quitting is agreed.
    void quitRequested(std::function<void()> quit);
    // The open windows as they are kept for the next run.
    SavedSession currentSession() const;
    DownloadList& downloadList() { return downloadList_; }
    // Open windows, oldest first.
    const std::vector<std::shared_ptr<StudioWindowController>>& windows() const { return windows_; }

    // How far a new window is moved from the window it cascades from.
    static Point cascadeTopLeft(const Point& reference);

private:
    StudioWindowController* openWindow(const Url& url, const std::optional<SavedWindow>& restored);
    void restoreWindows(const SavedSession& session);
    QuitRequest::Windows windowsToQuit();
    void removeWindow(StudioWindowController& controller);
    // The window in front, else the newest; none when no window is open.
    StudioWindowController* frontWindow() const;
    // The windows as links and notifications from outside reach them.
    std::vector<Shown> shown() const override;
    std::optional<std::string> front() const override;
    std::optional<std::string> open(const Url& url) override;
    bool reveal(const std::string& id, const std::optional<std::string>& path) override;
    bool revealDownloads(const std::string& id) override;

    const Site site_;
    WebAuthenticationBroker signInSessions_;
    MenuBar menuBar_;
    MediaPermissions media_;
    DownloadList downloadList_;
    std::shared_ptr<WindowlessDialogs> windowlessDialogs_;
    RunningDownloads downloads_;
    SessionKeeper session_;
    WindowServices services_;
    bool networkAvailable_ = true;
    std::vector<std::shared_ptr<StudioWindowController>> windows_;
    // Declared after the windows they reach, so they go first.
    LinksFromOutside links_;
    NotificationClicks notificationClicks_;
    QuitRequest quitRequest_;
    // Lets queued work and window callbacks notice that the delegate is gone.
    WeakSelf<AppDelegate> weakSelf_{*this};
};

}  // namespace quorla
