#pragma once

#include "values/NativeMenu.h"

namespace quorla {

// The application's menu bar on screen.
class MenuBarPort {
public:
    virtual ~MenuBarPort() = default;
    // Shows the menu bar as described; called again after every change.
    virtual void show(const NativeMenu& menuBar) = 0;
};

}  // namespace quorla
