#pragma once

#include <memory>
#include <vector>

#include "core/Point.h"
#include "core/StudioWindowController.h"
#include "core/Url.h"
#include "core/WindowServices.h"

namespace quorla {

// The application's one delegate: starts it, and owns the registry of open windows.
// Every window of the application is opened through openWindow().
class AppDelegate {
public:
    explicit AppDelegate(WindowServices services);
    ~AppDelegate();
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    // Queues the launch: a window on the start page unless one is already open by then.
    void applicationDidFinishLaunching();
    // Opens a window for the URL, the start page for a landing page, or nothing but the
    // browser for a public page of the site (the answer is then null).
    StudioWindowController* openWindow(const Url& url);
    // The launcher was used again while we run.
    bool applicationShouldHandleReopen(bool hasVisibleWindows);
    static bool applicationShouldTerminateAfterLastWindowClosed() { return false; }
    void newWindow();

    bool hasVisibleWindows() const;
    // Open windows, oldest first.
    const std::vector<std::shared_ptr<StudioWindowController>>& windows() const { return windows_; }

    // How far a new window is moved from the window it cascades from.
    static Point cascadeTopLeft(const Point& reference);

private:
    void removeWindow(StudioWindowController& controller);

    WindowServices services_;
    std::vector<std::shared_ptr<StudioWindowController>> windows_;
    // Lets queued work and window callbacks notice that the delegate is gone.
    std::shared_ptr<AppDelegate*> self_;
};

}  // namespace quorla
