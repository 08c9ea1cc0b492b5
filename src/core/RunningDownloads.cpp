#include "core/RunningDownloads.h"

#include <algorithm>

#include "core/StudioDownload.h"

namespace quorla {

void RunningDownloads::add(std::shared_ptr<StudioDownload> download) {
    downloads_.push_back(std::move(download));
}

void RunningDownloads::remove(const StudioDownload& download) {
    std::erase_if(downloads_, [&](const auto& entry) { return entry.get() == &download; });
}

void RunningDownloads::cancelAll() {
    // A cancel may be confirmed at once and remove its download from the list.
    for (const auto& download : std::vector(downloads_)) {
        download->cancel();
    }
}

}  // namespace quorla
