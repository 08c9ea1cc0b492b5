#include "core/KeptSession.h"

#include <algorithm>

#include "core/SessionFile.h"

namespace quorla {

SavedSession KeptSession::of(const Site& site, const std::vector<Window>& oldestFirst) {
    std::vector<const Window*> stacked;
    for (const Window& window : oldestFirst) {
        stacked.push_back(&window);
    }
    std::stable_sort(stacked.begin(), stacked.end(),
                     [](const auto* a, const auto* b) { return a->raisedAt < b->raisedAt; });
    SavedSession session;
    session.site = SessionFile::siteKey(site);
    // The window with the keyboard, else the one last brought forward.
    const Window* front = stacked.empty() ? nullptr : stacked.back();
    for (const Window* window : stacked) {
        if (window->key) {
            front = window;
        }
    }
    // The lists share one budget: the window in front first, then the others from the one
    // last brought forward, so a crowd of old windows never costs the front one its list.
    std::vector<const Window*> byPriority(stacked.rbegin(), stacked.rend());
    std::stable_partition(byPriority.begin(), byPriority.end(),
                          [front](const Window* window) { return window == front; });
    std::vector<const Window*> withHistory;
    std::size_t budget = SessionFile::historiesBudget;
    for (const Window* window : byPriority) {
        if (window->saved && window->saved->history.size() <= budget) {
            budget -= window->saved->history.size();
            withHistory.push_back(window);
        }
    }
    for (const Window* window : stacked) {
        if (window->saved) {
            if (window == front) {
                session.front = session.windows.size();
            }
            session.windows.push_back(*window->saved);
            if (std::ranges::find(withHistory, window) == withHistory.end()) {
                session.windows.back().history.clear();
            }
        }
    }
    return session;
}

std::vector<const SavedWindow*> KeptSession::openingOrder(const SavedSession& session) {
    // From the back of the stack to its front, the window in front last, so each new window
    // opens above the one before.
    std::vector<const SavedWindow*> order;
    for (std::size_t index = 0; index < session.windows.size(); ++index) {
        if (index != session.front) {
            order.push_back(&session.windows[index]);
        }
    }
    if (session.front && *session.front < session.windows.size()) {
        order.push_back(&session.windows[*session.front]);
    }
    return order;
}

}  // namespace quorla
