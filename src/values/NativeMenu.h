#pragma once

#include <string>
#include <vector>

#include "values/NativeMenuItem.h"

namespace quorla {

// A menu of the menu bar, or the menu bar itself (its items' submenus are the menus).
struct NativeMenu {
    // Menus found again by what they are (the page's menus go after View, the page's undo
    // labels into Edit) or filled by the platform (the list of windows, the spelling
    // dictionaries installed); a page's menus never have one, whatever their titles.
    enum class Role { none, edit, view, windows, spelling, help };

    std::string title;
    std::vector<NativeMenuItem> items;
    Role role = Role::none;
};

}  // namespace quorla
