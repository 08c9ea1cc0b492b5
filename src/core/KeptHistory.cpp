/*
 * Replaces the kept list only when the new one passes every check; otherwise the previous list
 * stays untouched.
 */
#include "core/KeptHistory.h"

#include <algorithm>

#include "core/SessionFile.h"

namespace quorla {

bool KeptHistory::keepable(const Site& site, const PageHistory& history) {
    // all_of holds for an empty range, so a list without pages has to be refused here.
    if (history.state.empty() || history.state.size() > SessionFile::largestHistory ||
        history.pages.empty()) {
        return false;
    }
    return std::ranges::all_of(history.pages, [&site](const std::string& page) {
        const auto url = Url::parse(page);
        return url && SessionFile::keepable(site, *url);
    });
}

void KeptHistory::seen(const std::optional<PageHistory>& history) {
    if (history && keepable(site_, *history)) {
        state_ = history->state;
    }
}

}  // namespace quorla
