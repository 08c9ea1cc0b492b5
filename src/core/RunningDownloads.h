#pragma once

#include <memory>
#include <vector>

namespace quorla {

class StudioDownload;

// The application's downloads that have not ended yet, whatever became of the windows
// they started in. Each is held here from its start until the engine reports its end;
// the engine's side of a download only follows it, so nothing keeps a download alive
// once the application lets go of it.
class RunningDownloads {
public:
    RunningDownloads() = default;
    RunningDownloads(const RunningDownloads&) = delete;
    RunningDownloads& operator=(const RunningDownloads&) = delete;

    void add(std::shared_ptr<StudioDownload> download);
    // It ended; whoever calls this keeps it alive for as long as it still needs it.
    void remove(const StudioDownload& download);
    // The application is quitting: every download is cancelled, and each leaves the
    // list when the engine confirms that it ended.
    void cancelAll();
    bool empty() const { return downloads_.empty(); }

private:
    std::vector<std::shared_ptr<StudioDownload>> downloads_;
};

}  // namespace quorla
