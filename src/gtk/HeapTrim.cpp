/*
 * Runs at most one GLib timer, however often a trim is asked for. A request only stamps the time;
 * when the timer fires, it either waits out the rest of the quiet period or trims.
 */
#include "gtk/HeapTrim.h"

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace quorla::gtk {

HeapTrim::HeapTrim(std::chrono::milliseconds quiet, std::chrono::milliseconds longest)
    : quiet_(std::chrono::microseconds(quiet).count()),
      longest_(std::chrono::microseconds(longest).count()) {}

HeapTrim::~HeapTrim() {
    if (source_ != 0) {
        g_source_remove(source_);
    }
}

void HeapTrim::soon() {
    // Called on every frame: it only notes the time; the timer looks at it when due.
    lastAsked_ = g_get_monotonic_time();
    if (source_ == 0) {
        firstAsked_ = lastAsked_;
        arm(quiet_);
    }
}

void HeapTrim::arm(gint64 microseconds) {
    // Milliseconds are cut down, so a remainder of 400 microseconds would give 0; the floor of 1
    // avoids a timer that fires at once.
    source_ =
        g_timeout_add(static_cast<guint>(std::max<gint64>(microseconds / 1000, 1)), onDue, this);
}

gboolean HeapTrim::onDue(gpointer self) {
    auto* trim = static_cast<HeapTrim*>(self);
    // This source ends with the return below, so its id must not linger: soon would never arm
    // again.
    trim->source_ = 0;
    const gint64 now = g_get_monotonic_time();
    const gint64 quietFor = now - trim->lastAsked_;
    // With quiet at 1 s and requests at 0 and 0.4 s, the timer fires at 1 s, finds 0.6 s of quiet
    // and rearms for 0.4 s.
    if (quietFor < trim->quiet_ && now - trim->firstAsked_ < trim->longest_) {
        trim->arm(trim->quiet_ - quietFor);
        return G_SOURCE_REMOVE;
    }
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    return G_SOURCE_REMOVE;
}

}  // namespace quorla::gtk
