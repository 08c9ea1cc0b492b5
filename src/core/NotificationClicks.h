#pragma once

#include <map>
#include <string>

#include "core/DownloadList.h"
#include "core/OpenWindows.h"
#include "core/Site.h"
#include "core/WeakSelf.h"
#include "ports/WindowSystemPort.h"

namespace quorla {

// What a click on one of the application's notifications brings forward: for a download,
// the downloads list of the window in front (or of a new one, else the file in the file
// manager); for a page's notification, the window it came from at the page it names, or a
// new window at that page once its window has closed.
class NotificationClicks {
public:
    struct Services {
        const Site& site;
        OpenWindows& windows;
        DownloadList& downloadList;
        WindowSystemPort& windowSystem;
    };

    explicit NotificationClicks(Services services) : services_(services) {}
    NotificationClicks(const NotificationClicks&) = delete;
    NotificationClicks& operator=(const NotificationClicks&) = delete;

    // The notification's user information as texts (values of any other kind were left out).
    // What it brings forward is done on a later turn of the loop.
    void clicked(const std::map<std::string, std::string>& userInfo);

private:
    void revealDownloads(int id);

    Services services_;
    // Lets the work left for a later turn notice that the application is gone.
    WeakSelf<NotificationClicks> weakSelf_{*this};
};

}  // namespace quorla
