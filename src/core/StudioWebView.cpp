/*
 * Passes page loads to the web view port, page gestures to the window, and trims the context menu.
 * Each load that starts is also reported to loadTimeout_. The gestures need what attach supplies
 * and do nothing without it.
 */
#include "core/StudioWebView.h"

namespace quorla {

// Both pointers are borrowed and may be null, so each use tests them first.
void StudioWebView::attach(WindowPort* window, DesktopPort* desktop) {
    window_ = window;
    desktop_ = desktop;
}

std::optional<Url> StudioWebView::url() const {
    const auto uri = port_.uri();
    if (!uri) {
        return std::nullopt;
    }
    return Url::parse(*uri);
}

void StudioWebView::load(const Url& url) {
    load(PageRequest{url});
}

void StudioWebView::load(const PageRequest& request) {
    port_.load(request);
    loadTimeout_.started(request);
}

void StudioWebView::load(const Url& url, const std::string& history) {
    // The plain load reports to the timeout itself, hence the return: falling through would report
    // the same load twice.
    if (history.empty() || !port_.restoreHistory(history, url.string())) {
        load(url);
        return;
    }
    loadTimeout_.started(PageRequest{url});
}

void StudioWebView::dragWindow() {
    // A page's message can arrive after the user already let go.
    if (!port_.isPrimaryButtonDown() || window_ == nullptr) {
        return;
    }
    window_->beginMove();
}

void StudioWebView::titleBarDoubleClick() {
    if (window_ == nullptr || desktop_ == nullptr) {
        return;
    }
    const std::string action = desktop_->titlebarDoubleClickAction();
    if (action == "minimize") {
        // Any answer other than "minimize" and "none", even an unknown one, toggles maximised.
        window_->minimize();
    } else if (action != "none") {
        window_->toggleMaximized();
    }
}

const std::set<std::string>& StudioWebView::dropped() {
    static const std::set<std::string> identifiers = {
        "WKMenuItemIdentifierGoBack",
        "WKMenuItemIdentifierGoForward",
        "WKMenuItemIdentifierStop",
        "WKMenuItemIdentifierReload",
        "WKMenuItemIdentifierOpenLink",
        "WKMenuItemIdentifierDownloadLinkedFile",
        "WKMenuItemIdentifierOpenImageInNewWindow",
        "WKMenuItemIdentifierOpenFrameInNewWindow",
        "WKMenuItemIdentifierOpenMediaInNewWindow",
    };
    return identifiers;
}

std::vector<size_t> StudioWebView::trimContextMenu(const std::vector<ContextMenuEntry>& entries) {
    std::vector<size_t> kept;
    for (size_t index = 0; index < entries.size(); ++index) {
        if (!dropped().contains(entries[index].identifier)) {
            kept.push_back(index);
        }
    }
    std::vector<size_t> tidy;
    // Starting as true drops a separator at the top. From Back, separator, Copy, separator,
    // Reload, the first pass keeps 1, 2, 3, this loop leaves 2, 3, and the last step leaves 2.
    bool previousWasSeparator = true;
    for (const size_t index : kept) {
        const bool separator = entries[index].separator;
        if (separator && previousWasSeparator) {
            continue;
        }
        previousWasSeparator = separator;
        tidy.push_back(index);
    }
    // Runs of separators are already down to one, so a single removal is enough.
    if (!tidy.empty() && entries[tidy.back()].separator) {
        tidy.pop_back();
    }
    return tidy;
}

}  // namespace quorla
