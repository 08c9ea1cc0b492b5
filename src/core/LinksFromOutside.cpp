/*
 * Offers each opened URL to the pending sign-ins, then treats it as a deep link that reveals a
 * matching window or opens a new one.
 */
#include "core/LinksFromOutside.h"

#include "core/DeepLink.h"

namespace quorla {

void LinksFromOutside::open(const std::vector<std::string>& urls) {
    for (const auto& text : urls) {
        // Sign-ins see the raw text before any parsing, and a URL they take is not also tried as a
        // deep link.
        if (services_.signInSessions.handleOpenedUrl(text)) {
            continue;
        }
        const auto url = Url::parse(text);
        if (!url) {
            continue;
        }
        if (const auto path = DeepLink::path(*url)) {
            openDeepLink(*path);
        }
    }
}

void LinksFromOutside::openDeepLink(const std::string& path) {
    if (const auto book = DeepLink::bookPrefix(path)) {
        for (const auto& window : services_.windows.shown()) {
            // The first shown window on the same book wins; windows without a page are passed
            // over.
            if (window.page && DeepLink::bookPrefix(window.page->path()) == book) {
                services_.windows.reveal(window.id, path);
                return;
            }
        }
    }
    // A page that names no book always gets a window of its own.
    const auto target = services_.site.baseURL().resolve(path);
    if (!target) {
        return;
    }
    services_.windows.open(*target);
    services_.windowSystem.activateApplication();
}

}  // namespace quorla
