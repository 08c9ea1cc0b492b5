#include "gtk/GtkLog.h"

#include <glib.h>

namespace quorla::gtk {

void GtkLog::log(const std::string& line) {
    // The line is a value, never a format.
    g_log_structured("quorla-studio", G_LOG_LEVEL_MESSAGE, "MESSAGE", "%s", line.c_str());
}

}  // namespace quorla::gtk
