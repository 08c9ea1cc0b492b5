#include "core/KeptWindow.h"

#include "core/SessionFile.h"

namespace quorla {

KeptWindow::KeptWindow(const Site& site, SessionKeeper& session, const Url& first)
    : site_(site), session_(session) {
    if (SessionFile::keepable(site_, first)) {
        lastSitePage_ = first;
    }
}

void KeptWindow::pageShown(const std::optional<Url>& url, bool errorPageShowing) {
    if (!url || errorPageShowing || !SessionFile::keepable(site_, *url)) {
        return;
    }
    if (!lastSitePage_ || lastSitePage_->string() != url->string()) {
        lastSitePage_ = url;
        session_.changed();
    }
}

std::optional<SavedWindow> KeptWindow::saved(const WindowFrame& frame, double zoom) const {
    if (!lastSitePage_) {
        return std::nullopt;
    }
    return SavedWindow{lastSitePage_->string(), frame, zoom};
}

}  // namespace quorla
