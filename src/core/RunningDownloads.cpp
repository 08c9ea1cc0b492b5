#include "core/RunningDownloads.h"

#include <algorithm>

namespace quorla {

std::shared_ptr<StudioDownload> RunningDownloads::start(std::shared_ptr<DownloadPort> port,
                                                        Window window,
                                                        std::optional<std::string> destination) {
    auto download = std::make_shared<StudioDownload>(StudioDownload::Services{
        std::move(port), files_, std::move(window.dialogs), std::move(window.active),
        windowlessDialogs_, windowSystem_, list_, std::move(destination),
        // Whoever ends it keeps it alive for as long as it still needs it.
        [this](const StudioDownload& ended) {
            std::erase_if(downloads_, [&](const auto& entry) { return entry.get() == &ended; });
        }});
    downloads_.push_back(download);
    return download;
}

void RunningDownloads::retry(const std::string& url, const std::string& destination) {
    // No window of its own: a failure is told in a dialog of its own, and the list and a
    // notification say how it ends.
    windowSystem_.startDownload(url, [this, destination](std::shared_ptr<DownloadPort> port) {
        return std::static_pointer_cast<DownloadDelegate>(
            start(std::move(port),
                  {[] { return static_cast<DialogPort*>(nullptr); },
                   [this] { return windowSystem_.keyWindow() != nullptr; }},
                  destination));
    });
}

void RunningDownloads::cancelAll() {
    // A cancel may be confirmed at once and remove its download from the list.
    for (const auto& download : std::vector(downloads_)) {
        download->cancel();
    }
}

}  // namespace quorla
