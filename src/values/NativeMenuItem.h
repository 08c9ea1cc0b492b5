#pragma once

#include <memory>
#include <optional>
#include <string>

#include "values/MenuCommand.h"

namespace quorla {

struct NativeMenu;

// One entry of a menu of the menu bar, as the platform is asked to show it.
struct NativeMenuItem {
    // A command of the application, a command of the page (its id goes back to the page),
    // an entry that only opens its submenu, or a piece of the menu's layout.
    enum class Kind { command, pageCommand, submenu, separator, sectionHeader };

    Kind kind = Kind::command;
    std::string title;
    // What a command item does.
    MenuCommand command = MenuCommand::about;
    // The page's own id of a page command.
    std::string pageCommandId;
    // One character, lowercase, or for the application's own items the name of a key
    // without a character (F11, Escape, Left, Home); empty for none.
    std::string keyEquivalent;
    // Modifier flags (see KeyEquivalent); none leaves the platform's default.
    std::optional<unsigned> modifierMask;
    int tag = 0;
    bool enabled = true;
    // The window (its id) the command goes to; none sends it to the window in front.
    std::optional<std::string> target;
    std::shared_ptr<NativeMenu> submenu;

    static NativeMenuItem separator() {
        NativeMenuItem item;
        item.kind = Kind::separator;
        return item;
    }
};

}  // namespace quorla
