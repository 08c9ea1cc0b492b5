#pragma once

#include "ports/DesktopPort.h"
#include "ports/WindowSystemPort.h"

namespace quorla {

// The platform services that windows and the application delegate work with.
struct WindowServices {
    WindowSystemPort& windowSystem;
    DesktopPort& desktop;
};

}  // namespace quorla
