#pragma once

#include <memory>

#include "core/DownloadList.h"
#include "core/RunningDownloads.h"
#include "core/WeakSelf.h"
#include "ports/DialogPort.h"
#include "ports/DownloadDelegate.h"
#include "ports/DownloadPort.h"
#include "ports/WindowPort.h"
#include "ports/WindowSystemPort.h"
#include "values/DownloadAction.h"

namespace quorla {

// One window's part in the downloads: its list shows every download of the application,
// and a download its page starts asks in its dialogs where to go, for as long as the window
// is open; the download itself may outlive the window.
class WindowDownloads {
public:
    struct Services {
        RunningDownloads& downloads;
        DownloadList& list;
        WindowSystemPort& windowSystem;
        // The window whose list and dialogs these are; both outlive this object.
        WindowPort& window;
        DialogPort& dialogs;
    };

    // The window's list shows the downloads from now on.
    explicit WindowDownloads(Services services);
    ~WindowDownloads();
    WindowDownloads(const WindowDownloads&) = delete;
    WindowDownloads& operator=(const WindowDownloads&) = delete;

    // A navigation of the page became a download; the delegate returned is told the rest.
    std::shared_ptr<DownloadDelegate> started(std::shared_ptr<DownloadPort> download);
    // The user acted on a row of the window's list.
    void act(int id, DownloadAction action) { services_.list.act(id, action); }
    // Opens the window's list; false when the window has no place to open it from.
    bool reveal() { return services_.window.downloadsView().revealDownloads(); }
    // The window is closing: its list shows nothing more.
    void windowClosing() { services_.list.removeView(services_.window.downloadsView()); }

private:
    bool isKeyWindow() const { return services_.windowSystem.keyWindow() == &services_.window; }

    Services services_;
    // Lets downloads, which may outlive the window, notice that it is gone.
    WeakSelf<WindowDownloads> weakSelf_{*this};
};

}  // namespace quorla
