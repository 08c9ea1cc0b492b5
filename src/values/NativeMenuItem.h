#pragma once

#include <memory>
#include <optional>
#include <string>

namespace quorla {

struct NativeMenu;

// One entry of a menu of the menu bar, as the platform is asked to show it.
struct NativeMenuItem {
    enum class Kind { command, separator, sectionHeader };

    Kind kind = Kind::command;
    std::string title;
    // Selector-style name of what the item does, e.g. "reloadPage:"; empty for none.
    std::string action;
    // One character, lowercase; empty for none.
    std::string keyEquivalent;
    // Modifier flags (see KeyEquivalent); none leaves the platform's default.
    std::optional<unsigned> modifierMask;
    int tag = 0;
    bool enabled = true;
    // What the item hands its action, e.g. a page's command id.
    std::optional<std::string> representedObject;
    // The window (its id) the action goes to; none sends it to the window in front.
    std::optional<std::string> target;
    std::shared_ptr<NativeMenu> submenu;

    static NativeMenuItem separator() {
        NativeMenuItem item;
        item.kind = Kind::separator;
        return item;
    }
};

}  // namespace quorla
