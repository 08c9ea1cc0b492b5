#pragma once

#include <string>
#include <vector>

#include "values/NativeMenuItem.h"

namespace quorla {

// A menu of the menu bar, or the menu bar itself (its items' submenus are the menus).
struct NativeMenu {
    std::string title;
    std::vector<NativeMenuItem> items;
};

}  // namespace quorla
