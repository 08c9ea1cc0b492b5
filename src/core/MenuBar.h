#pragma once

#include <optional>

#include "ports/MenuBarPort.h"
#include "values/NativeMenu.h"

namespace quorla {

// The application's one menu bar: the menus it holds, shown through the platform.
class MenuBar {
public:
    explicit MenuBar(MenuBarPort& port) : port_(port) {}

    void install(NativeMenu menu);
    // None before a menu was installed.
    NativeMenu* mainMenu() { return menu_ ? &*menu_ : nullptr; }
    // Shows the menus again after they were changed.
    void changed();

private:
    MenuBarPort& port_;
    std::optional<NativeMenu> menu_;
};

}  // namespace quorla
