#include "core/FrameReports.h"

#include <algorithm>

namespace quorla {

void FrameReports::record(Report report) {
    // A click and the navigation it starts report the same thing once each.
    if (!reports_.empty() && reports_.back() == report) {
        return;
    }
    if (reports_.size() >= maxReports) {
        reports_.pop_front();
    }
    reports_.push_back(std::move(report));
}

void FrameReports::apply(NavigationAction& action) {
    if (!action.url || action.target == NavigationAction::Target::mainFrame ||
        action.target == NavigationAction::Target::subframe) {
        return;
    }
    const bool newWindow = action.target == NavigationAction::Target::newWindow;
    if (!newWindow) {
        if (expectedMainFrameLoad_ == action.url) {
            expectedMainFrameLoad_.reset();
            action.target = NavigationAction::Target::mainFrame;
            return;
        }
    }
    // Nobody reports where a server sends them, so a report never vouches for a redirect.
    if (action.redirect) {
        return;
    }
    // The top document's word goes first: an embedded frame that reports the same address
    // beforehand must not make the window's own navigation pass for a frame's.
    auto report = std::find_if(reports_.begin(), reports_.end(), [&](const Report& r) {
        return r.fromTopDocument && r.url == *action.url;
    });
    if (report == reports_.end()) {
        report = std::find_if(reports_.begin(), reports_.end(),
                              [&](const Report& r) { return r.url == *action.url; });
    }
    if (report == reports_.end()) {
        return;
    }
    if (!newWindow) {
        action.target = report->fromTopDocument ? NavigationAction::Target::mainFrame
                                                : NavigationAction::Target::subframe;
    }
    action.shouldPerformDownload = report->download;
    reports_.erase(report);
}

}  // namespace quorla
