#pragma once

#include <glib.h>

#include <chrono>

namespace quorla::gtk {

// Gives the heap memory the application has freed back to the system once drawing has
// stopped for a moment. Painting a window allocates large buffers and frees them again; the
// C library keeps what was freed below blocks still in use (the heap only shrinks from its
// top), so after a page has loaded and painted the process holds over 10 MiB it no longer
// uses. Each frame, or a window closed, asks for a trim: it comes once nothing has asked for
// `quiet`, or after `longest` of asking without a pause (a blinking caret paints twice a
// second for as long as it blinks). Nothing runs while the application is idle.
class HeapTrim final {
public:
    HeapTrim(std::chrono::milliseconds quiet, std::chrono::milliseconds longest);
    ~HeapTrim();
    HeapTrim(const HeapTrim&) = delete;
    HeapTrim& operator=(const HeapTrim&) = delete;

    // Memory is being used and freed, or was just freed.
    void soon();

private:
    static gboolean onDue(gpointer self);
    void arm(gint64 microseconds);

    gint64 quiet_;
    gint64 longest_;
    gint64 firstAsked_ = 0;
    gint64 lastAsked_ = 0;
    guint source_ = 0;
};

}  // namespace quorla::gtk
