#pragma once

// The application's last moments wait on the engine and the keyring, which answer through
// the main loop: it turns until they did, or until patience ran out.

#include <glib.h>

#include <functional>

namespace quorla::gtk {

class GtkMainLoopWait {
public:
    // Whether the condition came to hold in time.
    static bool until(const std::function<bool()>& condition, guint patienceMs) {
        bool timedOut = false;
        const guint deadline = g_timeout_add(
            patienceMs,
            [](gpointer flag) -> gboolean {
                *static_cast<bool*>(flag) = true;
                return G_SOURCE_REMOVE;
            },
            &timedOut);
        bool holds = condition();
        while (!holds && !timedOut) {
            g_main_context_iteration(nullptr, TRUE);
            holds = condition();
        }
        if (!timedOut) {
            g_source_remove(deadline);
        }
        return holds;
    }
};

}  // namespace quorla::gtk
