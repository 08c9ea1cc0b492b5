#include "gtk/HeapTrim.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace quorla::gtk {

HeapTrim::HeapTrim(std::chrono::milliseconds delay) : delay_(delay) {}

HeapTrim::~HeapTrim() {
    if (source_ != 0) {
        g_source_remove(source_);
    }
}

void HeapTrim::soon() {
    // Re-arming on every frame costs far less than a trim between frames.
    if (source_ != 0) {
        g_source_remove(source_);
    }
    source_ = g_timeout_add(static_cast<guint>(delay_.count()), onDue, this);
}

gboolean HeapTrim::onDue(gpointer self) {
    static_cast<HeapTrim*>(self)->source_ = 0;
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    return G_SOURCE_REMOVE;
}

}  // namespace quorla::gtk
