#pragma once

#include <glib.h>

#include <chrono>

namespace quorla::gtk {

// Gives the heap memory the application has freed back to the system once drawing has
// stopped for a moment. Painting a window allocates large buffers and frees them again; the
// C library keeps what was freed below blocks still in use (the heap only shrinks from its
// top), so after a page has loaded and painted the process holds many MiB it no longer uses.
// Each burst of painting, or a window closed, asks for a trim; one trim follows the last of
// the burst, and nothing runs while the application is idle.
class HeapTrim final {
public:
    explicit HeapTrim(std::chrono::milliseconds delay);
    ~HeapTrim();
    HeapTrim(const HeapTrim&) = delete;
    HeapTrim& operator=(const HeapTrim&) = delete;

    // Memory was just freed, or is being used and freed: trim after the delay, counted anew.
    void soon();
    // Whether a trim is waiting for its time.
    bool pending() const { return source_ != 0; }

private:
    static gboolean onDue(gpointer self);

    std::chrono::milliseconds delay_;
    guint source_ = 0;
};

}  // namespace quorla::gtk
