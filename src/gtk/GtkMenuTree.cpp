/*
 * Brings a live GMenu in line with a new list of entries. The tree of nodes records what the menu
 * holds now, so entries are compared against it instead of being read back from GMenu. Both are
 * edited in the same steps, because every index is used for the two alike. A new entry becomes a
 * node first and a GMenuItem after that, and nested menus pass through the same routine.
 */
#include "gtk/GtkMenuTree.h"

#include <cstddef>
#include <utility>

namespace quorla::gtk {

GtkMenuTree::Entry GtkMenuTree::Entry::item(std::string label, std::string action,
                                            std::string accel) {
    return {std::move(label), std::move(action), std::move(accel), Link::none, {}};
}

GtkMenuTree::Entry GtkMenuTree::Entry::section(std::string label, std::vector<Entry> children) {
    return {std::move(label), {}, {}, Link::section, std::move(children)};
}

GtkMenuTree::Entry GtkMenuTree::Entry::submenu(std::string label, std::vector<Entry> children) {
    return {std::move(label), {}, {}, Link::submenu, std::move(children)};
}

GtkMenuTree::GtkMenuTree() : root_(glib::GObjectRef<GMenu>::adopt(g_menu_new())) {}

void GtkMenuTree::update(std::vector<Entry> entries) {
    sync(root_.get(), nodes_, entries);
}

// Children are left out on purpose: a submenu whose entries alone changed still matches, and its
// linked menu is updated instead of replaced.
bool GtkMenuTree::sameHead(const Entry& a, const Entry& b) {
    return a.link == b.link && a.label == b.label && a.action == b.action && a.accel == b.accel;
}

// Items whose own attributes are unchanged stay, and the menus they link to are synced in
// turn. Items that are gone are removed and new ones inserted where they stand, so that a
// page menu added before the Window menu leaves the Window menu as it was.
void GtkMenuTree::sync(GMenu* menu, std::vector<Node>& current, std::vector<Entry>& next) {
    for (std::size_t i = 0; i < next.size(); ++i) {
        // The search starts at i because everything before it is already settled. With A, B, C
        // shown and A, C wanted, i = 1 finds C at 2, so B is removed and C stays. With A, B shown
        // and B, A wanted, A is removed first and then built anew behind B.
        std::size_t match = i;
        while (match < current.size() && !sameHead(current[match].head, next[i])) {
            ++match;
        }
        if (match < current.size()) {
            for (std::size_t gone = i; gone < match; ++gone) {
                // The position stays i: each removal moves the following items down by one.
                g_menu_remove(menu, static_cast<int>(i));
            }
            current.erase(current.begin() + static_cast<std::ptrdiff_t>(i),
                          current.begin() + static_cast<std::ptrdiff_t>(match));
            if (current[i].linked) {
                sync(current[i].linked.get(), current[i].children, next[i].children);
            }
            continue;
        }
        // This moves the entry's contents out of next, of which only the size is read for it
        // afterwards.
        Node node = build(std::move(next[i]));
        g_menu_insert_item(menu, static_cast<int>(i), menuItem(node).get());
        current.insert(current.begin() + static_cast<std::ptrdiff_t>(i), std::move(node));
    }
    // What remains past the wanted length is surplus. It goes from the end, so that no other
    // position shifts.
    while (current.size() > next.size()) {
        g_menu_remove(menu, static_cast<int>(current.size() - 1));
        current.pop_back();
    }
}

GtkMenuTree::Node GtkMenuTree::build(Entry entry) {
    Node node;
    // The children are taken out before the rest is moved into the head, which leaves the head's
    // own list empty.
    std::vector<Entry> children = std::move(entry.children);
    node.head = std::move(entry);
    if (node.head.link != Entry::Link::none) {
        node.linked = glib::GObjectRef<GMenu>::adopt(g_menu_new());
        // Syncing against an empty node list inserts every child, so a new menu is filled before
        // it is linked.
        sync(node.linked.get(), node.children, children);
    }
    return node;
}

// GMenu labels mark mnemonics with "_": a label is shown as written, so its own underscores
// are doubled. Section headings are shown as plain text.
std::string GtkMenuTree::mnemonicLabel(const std::string& label) {
    std::string escaped;
    for (const char c : label) {
        escaped += c;
        if (c == '_') {
            escaped += '_';
        }
    }
    return escaped;
}

glib::GObjectRef<GMenuItem> GtkMenuTree::menuItem(const Node& node) {
    const std::string written = mnemonicLabel(node.head.label);
    const char* label = written.c_str();
    switch (node.head.link) {
        case Entry::Link::section:
            // An empty heading is passed as null, which gives a section without a label.
            return glib::GObjectRef<GMenuItem>::adopt(
                g_menu_item_new_section(node.head.label.empty() ? nullptr : node.head.label.c_str(),
                                        G_MENU_MODEL(node.linked.get())));
        case Entry::Link::submenu:
            return glib::GObjectRef<GMenuItem>::adopt(
                g_menu_item_new_submenu(label, G_MENU_MODEL(node.linked.get())));
        case Entry::Link::none:
            break;
    }
    auto item = glib::GObjectRef<GMenuItem>::adopt(g_menu_item_new(label, nullptr));
    if (!node.head.action.empty()) {
        g_menu_item_set_detailed_action(item.get(), node.head.action.c_str());
    }
    if (!node.head.accel.empty()) {
        g_menu_item_set_attribute(item.get(), "accel", "s", node.head.accel.c_str());
    }
    return item;
}

}  // namespace quorla::gtk
