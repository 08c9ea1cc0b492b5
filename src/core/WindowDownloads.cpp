/*
 * Ties one window to the application's downloads: its view is in the shared list while this object
 * lives, and downloads reach back through a weak reference.
 */
#include "core/WindowDownloads.h"

namespace quorla {

WindowDownloads::WindowDownloads(Services services) : services_(services) {
    services_.list.addView(services_.window.downloadsView());
}

WindowDownloads::~WindowDownloads() {
    services_.list.removeView(services_.window.downloadsView());
}

// Both callbacks hold the weak reference, never this: once the window is gone they answer null and
// false.
std::shared_ptr<DownloadDelegate> WindowDownloads::started(std::shared_ptr<DownloadPort> download) {
    const auto weak = weakSelf_.ref();
    return services_.downloads.start(
        std::move(download), {[weak]() -> DialogPort* {
                                  WindowDownloads* self = weak.get();
                                  return self != nullptr ? &self->services_.dialogs : nullptr;
                              },
                              [weak] {
                                  WindowDownloads* self = weak.get();
                                  return self != nullptr && self->isKeyWindow();
                              }});
}

}  // namespace quorla
