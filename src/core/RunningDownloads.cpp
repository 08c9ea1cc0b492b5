#include "core/RunningDownloads.h"

#include <algorithm>

namespace quorla {

std::shared_ptr<StudioDownload> RunningDownloads::start(std::shared_ptr<DownloadPort> port,
                                                        Window window,
                                                        std::optional<std::string> destination) {
    auto download = std::make_shared<StudioDownload>(StudioDownload::Services{
        std::move(port), files_, std::move(window.dialogs), std::move(window.active),
        windowlessDialogs_, clock_, list_, std::move(destination),
        // Whoever ends it keeps it alive for as long as it still needs it.
        [this](const StudioDownload& ended) {
            std::erase_if(downloads_, [&](const auto& entry) { return entry.get() == &ended; });
        }});
    downloads_.push_back(download);
    return download;
}

void RunningDownloads::cancelAll() {
    // A cancel may be confirmed at once and remove its download from the list.
    for (const auto& download : std::vector(downloads_)) {
        download->cancel();
    }
}

}  // namespace quorla
