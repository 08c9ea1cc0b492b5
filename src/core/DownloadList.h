#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/DownloadProgress.h"
#include "ports/DesktopPort.h"
#include "ports/DownloadsViewPort.h"
#include "ports/NotificationPort.h"
#include "values/DownloadAction.h"
#include "values/DownloadRow.h"

namespace quorla {

// The application's downloads of this run, whichever window started them, as every
// window's downloads list shows them: running ones with their progress, then what became
// of them, until the user clears them. Windows come and go; the list stays.
class DownloadList {
public:
    // What a download in the list can be asked to do, by whoever runs it.
    struct Handlers {
        std::function<void()> cancel;
        // Whether the user is looking at the window it started in.
        std::function<bool()> windowActive;
    };

    static constexpr const char* notificationKey = "downloads";

    DownloadList(DesktopPort& desktop, NotificationPort& notifications);
    DownloadList(const DownloadList&) = delete;
    DownloadList& operator=(const DownloadList&) = delete;

    // A download whose file is now chosen; its id in the list.
    int begin(const std::string& name, const std::string& destination, const std::string& url,
              Handlers handlers);
    void progressed(int id, const DownloadProgress& progress);
    void finished(int id);
    void failed(int id, const std::string& reason);
    // The user cancelled it, or the application quit: it leaves the list.
    void cancelled(int id);

    // A retry starts a new download of the same URL into the same file.
    std::function<void(const std::string& url, const std::string& destination)> onRetry;
    void act(int id, DownloadAction action);

    void addView(DownloadsViewPort& view);
    void removeView(DownloadsViewPort& view);
    std::vector<DownloadRow> rows() const;
    std::size_t runningCount() const;

private:
    struct Entry {
        DownloadRow row;
        std::string destination;
        std::string url;
        Handlers handlers;
    };
    Entry* find(int id);
    void ended(Entry& entry, bool succeeded);
    void drop(int id);
    void render();

    DesktopPort& desktop_;
    NotificationPort& notifications_;
    int lastId_ = 0;
    // Oldest first; shown newest first.
    std::vector<Entry> entries_;
    std::vector<DownloadsViewPort*> views_;
};

}  // namespace quorla
