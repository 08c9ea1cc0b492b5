#pragma once

#include <functional>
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
    // Runs changes that are shown together, once, however many of them there are.
    void batch(const std::function<void()>& changes);

private:
    MenuBarPort& port_;
    std::optional<NativeMenu> menu_;
    int batching_ = 0;
    bool pending_ = false;
};

}  // namespace quorla
