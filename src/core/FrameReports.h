#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "values/FrameReport.h"
#include "values/NavigationAction.h"
#include "values/Url.h"

namespace quorla {

// Whose navigation is this? The engine does not say which frame a navigation is for, so every
// frame reports its own links, forms and script navigations just before they happen. A report
// speaks for the frame that sent it and for nothing else: only the top document's own reports
// can make a navigation the window's, and what nobody reported stays the engine's question of
// an unknown frame, which the navigation policy answers with the frame's rules until the
// response shows otherwise.
class FrameReports {
public:
    using Report = FrameReport;

    // Frames that report and never navigate must not make the list grow without end.
    static constexpr size_t maxReports = 8;

    void record(Report report);
    // The application itself is about to load this address in the main frame.
    void expectMainFrameLoad(const Url& url) { expectedMainFrameLoad_ = url; }
    // Says which frame the action is for, and whether it is a download, from what was
    // reported; a report is used once. Only the engine's unknown frame and new window are
    // worked out: a frame already known (never the engine's word) stands.
    void apply(NavigationAction& action);
    // The old page's frames will not navigate any more.
    void pageCommitted() { reports_.clear(); }

private:
    std::optional<Url> expectedMainFrameLoad_;
    std::deque<Report> reports_;
};

}  // namespace quorla
