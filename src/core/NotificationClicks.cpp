/*
 * Reads a clicked notification's fields and posts the resulting window work to the loop. A
 * download field takes precedence over window and path.
 */
#include "core/NotificationClicks.h"

#include <charconv>
#include <optional>

#include "core/DesktopNotifications.h"

namespace quorla {

void NotificationClicks::clicked(const std::map<std::string, std::string>& userInfo) {
    auto field = [&](const char* key) -> std::optional<std::string> {
        const auto found = userInfo.find(key);
        return found == userInfo.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
    if (const auto download = field(DownloadList::notificationKey)) {
        int id = 0;
        const char* end = download->data() + download->size();
        if (std::from_chars(download->data(), end, id).ptr == end) {
            revealDownloads(id);
        }
        return;
    }
    const auto windowId = field(DesktopNotifications::windowKey);
    const auto path = field(DesktopNotifications::pathKey);
    // The fields are captured by value because the map belongs to the caller and may be gone by
    // then. The weak reference is checked first, before any service is touched.
    services_.windowSystem.post([weak = weakSelf_.ref(), windowId, path] {
        NotificationClicks* self = weak.get();
        if (self == nullptr) {
            return;
        }
        Services& services = self->services_;
        // The originating window is tried first; a new one opens only if there is no window id or
        // reveal() reports failure.
        if (windowId && services.windows.reveal(*windowId, path)) {
            return;
        }
        // The path comes from the notification, so it must pass this check before it is resolved
        // against the site's base address.
        if (!path || !DesktopNotifications::isSitePath(*path)) {
            return;
        }
        if (const auto url = services.site.baseURL().resolve(*path)) {
            services.windows.open(*url);
            services.windowSystem.activateApplication();
        }
    });
}

void NotificationClicks::revealDownloads(int id) {
    services_.windowSystem.post([weak = weakSelf_.ref(), id] {
        NotificationClicks* self = weak.get();
        if (self == nullptr) {
            return;
        }
        Services& services = self->services_;
        // Each step falls back to the next: front window, new window at the start page, then the
        // file manager.
        std::optional<std::string> shown = services.windows.front();
        if (!shown) {
            shown = services.windows.open(services.site.startURL());
        }
        if (!shown || !services.windows.revealDownloads(*shown)) {
            services.downloadList.act(id, DownloadAction::showInFiles);
        }
    });
}

}  // namespace quorla
