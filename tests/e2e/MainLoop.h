#pragma once

#include <glib.h>

#include <functional>

namespace quorla::e2e {

// Runs the main loop until the condition holds or the time is up. Conditions are
// looked at after every event; a slow tick also wakes the loop, for conditions on
// things that send no event of their own (files written by other processes).
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 30000) {
    bool timedOut = false;
    const guint deadline = g_timeout_add(
        static_cast<guint>(timeoutMs),
        [](gpointer flag) -> gboolean {
            *static_cast<bool*>(flag) = true;
            return G_SOURCE_REMOVE;
        },
        &timedOut);
    const guint tick = g_timeout_add(
        50, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
    bool satisfied = condition();
    while (!satisfied && !timedOut) {
        g_main_context_iteration(nullptr, TRUE);
        satisfied = condition();
    }
    g_source_remove(tick);
    if (!timedOut) {
        g_source_remove(deadline);
    }
    return satisfied;
}

// Lets everything already queued run (idle work, posted tasks), without waiting for
// anything new.
inline void drainPending(int maxIterations = 1000) {
    for (int i = 0; i < maxIterations && g_main_context_iteration(nullptr, FALSE); ++i) {
    }
}

}  // namespace quorla::e2e
