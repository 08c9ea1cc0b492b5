/*
 * Turns a page's JSON into menus and puts them into a native menu bar. decode checks the JSON and
 * yields plain Menu and Item values, or nothing at all if a single part is wrong. show takes such
 * menus, lets place swap them into the application's bar, and then reports the change. place calls
 * build for each menu, and build calls itself for submenus and keyEquivalent for shortcuts.
 */
#include "core/StudioMenus.h"
#include "glib/GUniquePtr.h"

#include <glib.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

namespace quorla::StudioMenus {
namespace {

using Json = nlohmann::json;

// Menus of menus are decoded by recursion; a page cannot make that arbitrarily deep.
constexpr int maxDepth = 32;

// Thrown at any depth of the decoding and caught in decode, which turns it into an empty result.
// It carries no detail because the caller learns only that decoding failed.
struct DecodeError {};

// A missing key and an explicit null both give nullopt, while a value of the wrong type rejects
// the whole array of menus. A further T needs its own type check here: get would otherwise throw
// the JSON library's exception, which decode does not catch.
template <typename T>
std::optional<T> optionalField(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        return std::nullopt;
    }
    if constexpr (std::is_same_v<T, std::string>) {
        if (!found->is_string()) {
            throw DecodeError{};
        }
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!found->is_boolean()) {
            throw DecodeError{};
        }
    }
    return found->get<T>();
}

// Declared ahead because decodeItem and decodeItems call each other.
std::vector<Item> decodeItems(const Json& array, int depth);

Item decodeItem(const Json& object, int depth) {
    if (!object.is_object()) {
        throw DecodeError{};
    }
    Item item;
    item.id = optionalField<std::string>(object, "id");
    item.label = optionalField<std::string>(object, "label");
    item.shortcut = optionalField<std::string>(object, "shortcut");
    item.enabled = optionalField<bool>(object, "enabled");
    item.separator = optionalField<bool>(object, "separator");
    item.heading = optionalField<std::string>(object, "heading");
    const auto items = object.find("items");
    if (items != object.end() && !items->is_null()) {
        // A menu's own items are at depth 1 and each nested list adds one, so a list at depth 32
        // is accepted and one at 33 throws.
        item.items = decodeItems(*items, depth + 1);
    }
    return item;
}

std::vector<Item> decodeItems(const Json& array, int depth) {
    if (!array.is_array() || depth > maxDepth) {
        throw DecodeError{};
    }
    std::vector<Item> items;
    items.reserve(array.size());
    for (const auto& element : array) {
        items.push_back(decodeItem(element, depth));
    }
    return items;
}

Menu decodeMenu(const Json& object) {
    if (!object.is_object()) {
        throw DecodeError{};
    }
    const auto title = object.find("title");
    const auto items = object.find("items");
    // Unlike an item's, a menu's "items" is required: null gets past this test but fails as a
    // non-array in decodeItems. An empty array is accepted.
    if (title == object.end() || !title->is_string() || items == object.end()) {
        throw DecodeError{};
    }
    return Menu{title->get<std::string>(), decodeItems(*items, 1)};
}

// The characters as a reader sees them: a base character with the marks that follow it.
std::vector<std::string> perceivedCharacters(const std::string& text) {
    std::vector<std::string> characters;
    // The walk relies on valid UTF-8, which keyEquivalent checks before calling.
    for (const char* at = text.c_str(); *at != '\0'; at = g_utf8_next_char(at)) {
        const gunichar c = g_utf8_get_char(at);
        const std::string piece(at, static_cast<size_t>(g_utf8_next_char(at) - at));
        // A mark with nothing before it has no base to join and becomes an entry of its own.
        if (g_unichar_ismark(c) && !characters.empty()) {
            characters.back() += piece;
        } else {
            characters.push_back(piece);
        }
    }
    return characters;
}

}  // namespace

std::optional<std::vector<Menu>> decode(const nlohmann::json& menus) {
    if (!menus.is_array()) {
        return std::nullopt;
    }
    try {
        std::vector<Menu> decoded;
        for (const auto& menu : menus) {
            decoded.push_back(decodeMenu(menu));
        }
        return decoded;
    } catch (const DecodeError&) {
        return std::nullopt;
    }
}

std::optional<KeyEquivalent> keyEquivalent(const std::optional<std::string>& shortcut) {
    if (!shortcut || !g_utf8_validate(shortcut->c_str(), -1, nullptr) ||
        shortcut->find("\u2318") == std::string::npos) {
        return std::nullopt;
    }
    KeyEquivalent result;
    std::string key;
    int keyCharacters = 0;
    // Signs may come in any order, and a repeated one sets the same bit again. "⌘⇧K" gives command
    // and shift, with "K" left as the one key character.
    for (const auto& character : perceivedCharacters(*shortcut)) {
        if (character == "\u2318") {
            result.modifiers |= KeyEquivalent::command;
        } else if (character == "\u21E7") {
            result.modifiers |= KeyEquivalent::shift;
        } else if (character == "\u2325") {
            result.modifiers |= KeyEquivalent::option;
        } else if (character == "\u2303") {
            result.modifiers |= KeyEquivalent::control;
        } else {
            key += character;
            ++keyCharacters;
        }
    }
    // "⌘" alone counts 0 and "⌘F5" counts 2, so neither gives a shortcut.
    if (keyCharacters != 1) {
        return std::nullopt;
    }
    // Lowercased so that "⌘K" and "⌘k" name the same key. GLib allocates the text, and the holder
    // frees it once it is copied.
    result.key = glib::GUniquePtr<char>(g_utf8_strdown(key.c_str(), -1)).get();
    return result;
}

// The order of the tests decides what an item with several fields becomes: separator, heading,
// submenu, then command. An item with a label, items and an id is therefore a submenu, and its id
// goes unused.
NativeMenu build(const std::string& title, const std::vector<Item>& items,
                 const std::optional<std::string>& target) {
    NativeMenu menu{title, {}};
    for (const auto& item : items) {
        NativeMenuItem entry;
        if (item.separator == true) {
            entry = NativeMenuItem::separator();
        } else if (item.heading) {
            entry.kind = NativeMenuItem::Kind::sectionHeader;
            entry.title = *item.heading;
        } else if (item.label && item.items) {
            entry.kind = NativeMenuItem::Kind::submenu;
            entry.title = *item.label;
            entry.submenu = std::make_shared<NativeMenu>(build(*item.label, *item.items, target));
        } else if (item.label && item.id) {
            entry.kind = NativeMenuItem::Kind::pageCommand;
            entry.title = *item.label;
            entry.target = target;
            entry.pageCommandId = *item.id;
            // Only an explicit false disables the command; a missing value leaves it enabled.
            entry.enabled = item.enabled != false;
            if (const auto key = keyEquivalent(item.shortcut)) {
                entry.keyEquivalent = key->key;
                entry.modifierMask = key->modifiers;
            }
        } else {
            // An item that fits no kind, such as a label without an id, is left out and the rest
            // still appear.
            continue;
        }
        menu.items.push_back(std::move(entry));
    }
    return menu;
}

void place(NativeMenu& bar, const std::vector<Menu>& menus,
           const std::optional<std::string>& target) {
    // The tag marks the entries added here, so a repeated call replaces them and leaves the bar's
    // own menus alone.
    std::erase_if(bar.items, [](const NativeMenuItem& entry) { return entry.tag == pageMenuTag; });
    if (!target) {
        return;
    }
    const auto view = std::find_if(bar.items.begin(), bar.items.end(), [](const auto& entry) {
        return entry.submenu && entry.submenu->role == NativeMenu::Role::view;
    });
    // Counted after the removal, so the position is current. With File, Edit, View, Help the first
    // page menu goes to index 3, the second to 4, and Help moves to 5. Without a View menu they go
    // at the end.
    size_t insertAt = view == bar.items.end() ? bar.items.size()
                                              : static_cast<size_t>(view - bar.items.begin()) + 1;
    for (const auto& menu : menus) {
        if (menu.items.empty()) {
            continue;
        }
        NativeMenuItem entry;
        entry.kind = NativeMenuItem::Kind::submenu;
        entry.title = menu.title;
        entry.tag = pageMenuTag;
        entry.submenu = std::make_shared<NativeMenu>(build(menu.title, menu.items, target));
        insertAt = std::min(insertAt, bar.items.size());
        bar.items.insert(bar.items.begin() + static_cast<std::ptrdiff_t>(insertAt),
                         std::move(entry));
        ++insertAt;
    }
}

void show(MenuBar& menuBar, const std::vector<Menu>& menus,
          const std::optional<std::string>& target) {
    NativeMenu* bar = menuBar.mainMenu();
    if (bar == nullptr) {
        return;
    }
    place(*bar, menus, target);
    menuBar.changed();
}

}  // namespace quorla::StudioMenus
