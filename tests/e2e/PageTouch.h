#pragma once

// A page may ask before it is left only once the user touched it, and only real input counts.

#include <string>

#include "core/StudioWindowController.h"

namespace quorla::e2e {

// The user clicks the element: with the real pointer on X11; on Wayland, where a test cannot
// move the pointer, the core is told what the view's input would tell it.
void touchPage(StudioWindowController& controller, const std::string& elementId);

}  // namespace quorla::e2e
