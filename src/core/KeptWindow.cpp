/*
 * Remembers the last keepable address a window showed and joins it with frame, zoom and history
 * when the session asks for them.
 */
#include "core/KeptWindow.h"

#include "core/SessionFile.h"

namespace quorla {

KeptWindow::KeptWindow(const Site& site, SessionKeeper& session, const Url& first,
                       std::string history)
    : site_(site), session_(session), history_(site, std::move(history)) {
    if (SessionFile::keepable(site_, first)) {
        lastSitePage_ = first;
    }
}

void KeptWindow::pageShown(const std::optional<Url>& url, bool errorPageShowing) {
    if (!url || errorPageShowing || !SessionFile::keepable(site_, *url)) {
        return;
    }
    // Compared as text, so showing the same address again does not report a change to the session.
    if (!lastSitePage_ || lastSitePage_->string() != url->string()) {
        lastSitePage_ = url;
        session_.changed();
    }
}

std::optional<SavedWindow> KeptWindow::saved(const WindowFrame& frame, double zoom,
                                             const std::optional<PageHistory>& history) {
    // Must come before state() is read below, or the result would carry the list from the previous
    // call.
    history_.seen(history);
    if (!lastSitePage_) {
        return std::nullopt;
    }
    return SavedWindow{lastSitePage_->string(), frame, zoom, history_.state()};
}

}  // namespace quorla
