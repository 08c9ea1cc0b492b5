#pragma once

#include <glib.h>

#include <chrono>
#include <functional>

namespace quorla::bench {

// Runs the default main context until done() holds or the time is up; true when done.
// The fixture site, D-Bus signals and child watches are all served while it waits.
inline bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const gint64 deadline = g_get_monotonic_time() +
                            std::chrono::duration_cast<std::chrono::microseconds>(limit).count();
    // Wakes the loop now and then, so the deadline is seen even when nothing else happens.
    const guint timer = g_timeout_add(
        50, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
    bool result = done();
    while (!result && g_get_monotonic_time() < deadline) {
        g_main_context_iteration(nullptr, TRUE);
        result = done();
    }
    g_source_remove(timer);
    return result;
}

// Serves the main context for the given time, as a page settles.
inline void settle(std::chrono::milliseconds time) {
    waitUntil([] { return false; }, time);
}

}  // namespace quorla::bench
