#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/DownloadList.h"
#include "core/DownloadProgress.h"
#include "core/WindowlessDialogs.h"
#include "ports/DialogPort.h"
#include "ports/DownloadDelegate.h"
#include "ports/DownloadPort.h"
#include "ports/FilePort.h"
#include "ports/WindowSystemPort.h"

namespace quorla {

// One download: asks where to save it, shows its progress in the application's downloads
// list, and saves it under a temporary name beside the chosen one, so that the file the
// user chose to replace stays untouched until the new one is complete, and nothing
// half-written is left behind when it fails.
class StudioDownload final : public DownloadDelegate,
                             public std::enable_shared_from_this<StudioDownload> {
public:
    // What the download works with. It goes on when its window closes, and then reports a
    // failure in a dialog of its own.
    struct Services {
        std::shared_ptr<DownloadPort> port;
        FilePort& files;
        // The dialogs of the window it started in, while that is open.
        std::function<DialogPort*()> windowDialogs;
        // Whether the user is looking at that window.
        std::function<bool()> windowActive;
        // Held weakly: a download that fails after the application has let go of its
        // dialogs has no one left to tell.
        std::weak_ptr<WindowlessDialogs> windowlessDialogs;
        // Tells the seconds that pass while it runs.
        WindowSystemPort& clock;
        DownloadList& list;
        // Known already for a retry, which then asks nothing.
        std::optional<std::string> destination;
        // The engine's last word: whoever holds the download lets go of it.
        std::function<void(const StudioDownload&)> ended;
    };

    explicit StudioDownload(Services services);
    ~StudioDownload() override;

    void decideDestination(const std::string& suggestedFilename) override;
    void progressed(std::uint64_t received, std::optional<std::uint64_t> expected) override;
    void finished(std::uint64_t received, std::optional<std::uint64_t> expected) override;
    void failed(bool cancelled, const std::string& description) override;

    // The user's Cancel in the downloads list, or the application quitting.
    void cancel();

    // "<name>.part", or "<name>.1.part" and so on when that exists.
    static std::string temporaryPathFor(const std::string& path, FilePort& files);
    static std::string fileName(const std::string& path);

private:
    // The file is chosen: the engine writes beside it, and the list shows it.
    void saveTo(const std::string& destination);
    void save(std::uint64_t received, std::optional<std::uint64_t> expected);
    void reportFailure(const std::string& description);
    // One second on: the rate and the stall rule move on, and the list says so.
    void scheduleTick();
    // Removes what the download left on disk: its part, and the engine's own side file.
    void removeTemporary();
    // The engine's last word: the download leaves the running ones.
    void release();

    Services services_;
    std::string name_;
    DownloadProgress progress_;
    std::optional<int> listed_;
    std::optional<std::string> destination_;
    std::optional<std::string> temporary_;
    bool ended_ = false;
    // Whether the list has heard of any chunk yet.
    bool progressShown_ = false;
};

}  // namespace quorla
