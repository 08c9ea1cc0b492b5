#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

#include "core/MenuBar.h"
#include "values/KeyEquivalent.h"
#include "values/NativeMenu.h"

// Menus that a page describes in JSON and the application shows after "View": in its own
// window's menu bar, and in the application's menu bar while that window is in front.
namespace quorla::StudioMenus {

inline constexpr int pageMenuTag = 0x4D454E;

struct Item {
    std::optional<std::string> id;
    std::optional<std::string> label;
    std::optional<std::string> shortcut;
    std::optional<bool> enabled;
    std::optional<bool> separator;
    std::optional<std::string> heading;
    std::optional<std::vector<Item>> items;

    friend bool operator==(const Item&, const Item&) = default;
};

struct Menu {
    std::string title;
    std::vector<Item> items;

    friend bool operator==(const Menu&, const Menu&) = default;
};

// A JSON array of menus; none when anything in it does not fit, so that a page's bad
// menu never half-replaces the good ones it had.
std::optional<std::vector<Menu>> decode(const nlohmann::json& menus);

// "⌘⇧K" style: the command sign is required; one key character and any of ⌘ ⇧ ⌥ ⌃.
std::optional<KeyEquivalent> keyEquivalent(const std::optional<std::string>& shortcut);

NativeMenu build(const std::string& title, const std::vector<Item>& items,
                 const std::optional<std::string>& target);

// Replaces the page menus of a menu bar, after its View menu; without a target window it only
// removes them.
void place(NativeMenu& bar, const std::vector<Menu>& menus,
           const std::optional<std::string>& target);
// The same on the application's menu bar, which is then shown again.
void show(MenuBar& menuBar, const std::vector<Menu>& menus,
          const std::optional<std::string>& target);

}  // namespace quorla::StudioMenus
