#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/DownloadList.h"
#include "core/StudioDownload.h"
#include "core/WindowlessDialogs.h"
#include "ports/DialogPort.h"
#include "ports/DownloadPort.h"
#include "ports/FilePort.h"
#include "ports/WindowSystemPort.h"

namespace quorla {

// The application's downloads that have not ended yet, whatever became of the windows
// they started in. Each is held here from its start until the engine reports its end;
// the engine's side of a download only follows it, so nothing keeps a download alive
// once the application lets go of it.
class RunningDownloads {
public:
    // The window a download started in, while that is open; a retry has none.
    struct Window {
        std::function<DialogPort*()> dialogs;
        std::function<bool()> active;
    };

    // Held weakly: a download that fails after the application has let go of its windowless
    // dialogs has no one left to tell.
    RunningDownloads(FilePort& files, WindowSystemPort& windowSystem, DownloadList& list,
                     std::weak_ptr<WindowlessDialogs> windowlessDialogs)
        : files_(files),
          windowSystem_(windowSystem),
          list_(list),
          windowlessDialogs_(std::move(windowlessDialogs)) {}
    RunningDownloads(const RunningDownloads&) = delete;
    RunningDownloads& operator=(const RunningDownloads&) = delete;

    // A download the engine began: followed and listed from now until it ends. A destination
    // known already (a retry) is used without asking.
    std::shared_ptr<StudioDownload> start(std::shared_ptr<DownloadPort> port, Window window,
                                          std::optional<std::string> destination = std::nullopt);
    // The user retries a failed download: the engine downloads the URL again, into the same
    // file, in no window of its own, so that a failure is told in a dialog of its own.
    void retry(const std::string& url, const std::string& destination);
    // The application is quitting: every download is cancelled, and each leaves the
    // list when the engine confirms that it ended.
    void cancelAll();
    bool empty() const { return downloads_.empty(); }

private:
    FilePort& files_;
    WindowSystemPort& windowSystem_;
    DownloadList& list_;
    std::weak_ptr<WindowlessDialogs> windowlessDialogs_;
    std::vector<std::shared_ptr<StudioDownload>> downloads_;
};

}  // namespace quorla
