#pragma once

// The test's X server runs no window manager, so the test sends what one sends when the user
// closes a window from its frame: WM_DELETE_WINDOW, which the application sees as a close
// request it did not start itself.

#include <gtk/gtk.h>

#include <string>

namespace quorla::e2e {

// Asks the window to close as the window manager would, through the X server; `name` is a
// title of the window's own, set for the moment to find it there. False when the window was
// not found on the X server.
bool closeAsTheWindowManagerDoes(GtkWindow* window, const std::string& name);

}  // namespace quorla::e2e
