#pragma once

#include <string>
#include <vector>

#include "values/NativeMenuItem.h"

namespace quorla {

// A menu of the menu bar, or the menu bar itself (its items' submenus are the menus).
struct NativeMenu {
    // Menus the platform fills or stands in for itself; a page's menus never have one,
    // whatever their titles.
    enum class Role { none, services, edit, view, windows };

    std::string title;
    std::vector<NativeMenuItem> items;
    Role role = Role::none;
};

}  // namespace quorla
