/*
 * Feeds successive menu descriptions to a GtkMenuTree and checks the GMenuModel it exposes, both
 * for its content and for the change signals it emits. The model is read back into entries, so an
 * expected menu is written in the same form as the input, and failing comparisons print those
 * entries as short text. The tests on stability fetch submodels before an update, compare the
 * pointers afterwards and collect every "items-changed" signal as a string. Within a test the
 * updates build on each other, so their order is part of what is tested.
 */
#include "gtk/GtkMenuTree.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "glib/GUniquePtr.h"

namespace quorla::gtk {
namespace {

using Entry = GtkMenuTree::Entry;

}  // namespace

// GoogleTest finds this printer by argument-dependent lookup in the namespace of GtkMenuTree, so
// it stands outside the unnamed namespace. It is declared ahead of the tests because their
// comparisons use it.
void PrintTo(const GtkMenuTree::Entry& entry, std::ostream* out);

namespace {

// Gives an empty string when the attribute is absent or is not a string, which matches an Entry
// whose field was left empty. GLib hands over a newly allocated copy, and value frees it after the
// return value has been made from it.
std::string attribute(GMenuModel* model, int index, const char* name) {
    glib::GUniquePtr<char> value;
    char* text = nullptr;
    if (g_menu_model_get_item_attribute(model, index, name, "s", &text)) {
        value.reset(text);
        return value.get();
    }
    return {};
}

// Reads a model back into the description it shows, so a test compares what GTK sees.
std::vector<Entry> read(GMenuModel* model) {
    std::vector<Entry> entries;
    for (int i = 0; i < g_menu_model_get_n_items(model); ++i) {
        std::string action = attribute(model, i, G_MENU_ATTRIBUTE_ACTION);
        const glib::GUniquePtr<GVariant> target(
            g_menu_model_get_item_attribute_value(model, i, G_MENU_ATTRIBUTE_TARGET, nullptr));
        // GMenu stores an action and its target as two attributes, while an Entry has one detailed
        // name. "app.open" with the string target "a" is joined to "app.open::a" again.
        if (target) {
            const glib::GUniquePtr<char> detailed(
                g_action_print_detailed_name(action.c_str(), target.get()));
            action = detailed.get();
        }
        Entry entry = Entry::item(attribute(model, i, G_MENU_ATTRIBUTE_LABEL), action,
                                  attribute(model, i, "accel"));
        // An item without either link keeps the link that Entry::item() gave it. The model returns
        // a new reference to a linked menu, so it is released once the recursion has read its
        // children.
        for (const auto& [name, link] : {std::pair{G_MENU_LINK_SECTION, Entry::Link::section},
                                         std::pair{G_MENU_LINK_SUBMENU, Entry::Link::submenu}}) {
            if (GMenuModel* linked = g_menu_model_get_item_link(model, i, name)) {
                entry.link = link;
                entry.children = read(linked);
                g_object_unref(linked);
            }
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Writes an entry and its children on one line, such as "submenu 'File' {item 'a' app.open::a; }".
// Empty actions and accelerators are left out.
void describe(const Entry& entry, std::ostream& out) {
    out << (entry.link == Entry::Link::section   ? "section"
            : entry.link == Entry::Link::submenu ? "submenu"
                                                 : "item")
        << " '" << entry.label << "'";
    if (!entry.action.empty()) {
        out << " " << entry.action;
    }
    if (!entry.accel.empty()) {
        out << " " << entry.accel;
    }
    if (entry.link != Entry::Link::none) {
        out << " {";
        for (const auto& child : entry.children) {
            describe(child, out);
            out << "; ";
        }
        out << "}";
    }
}

// Returns a borrowed pointer, good only as long as the parent still links to that menu. The item
// at index must have the named link. Tests compare these pointers to see whether a submodel is the
// same object as before.
GMenuModel* link(GMenuModel* model, int index, const char* name) {
    GMenuModel* linked = g_menu_model_get_item_link(model, index, name);
    g_object_unref(linked);  // the parent keeps it
    return linked;
}

// Handler for "items-changed": a signal at position 1 that removes one item and adds none is
// recorded as "1 -1 +0". The user data must point to a vector that outlives the connection.
void recordChange(GMenuModel*, int position, int removed, int added, gpointer changes) {
    static_cast<std::vector<std::string>*>(changes)->push_back(
        std::to_string(position) + " -" + std::to_string(removed) + " +" + std::to_string(added));
}

// The Edit submenu has two sections: Undo and Redo in section 0, the nested Find submenu in
// section 1. Two calls differ only in the label of the first item.
std::vector<Entry> editMenu(const std::string& undo) {
    return {Entry::submenu(
        "Edit",
        {Entry::section(
             {}, {Entry::item(undo, "win.undo", "<Control>z"), Entry::item("Redo", "win.redo")}),
         Entry::section(
             {}, {Entry::submenu("Find", {Entry::section({}, {Entry::item("Find…", "win.find"),
                                                              Entry::item("Find Next")})})})})};
}

TEST(GtkMenuTreeTest, ShowsEachDescriptionAsItStands) {
    // One tree goes through all the steps, so each is reached by a change from the one before.
    // "File" is in turn a submenu, an item and a section, sometimes two of them at once, so a
    // label alone does not tell what an entry is. The last step builds the first menu again from a
    // different state.
    const std::vector<std::vector<Entry>> steps = {
        editMenu("Undo"),
        editMenu("Undo Typing"),
        {},
        {Entry::submenu("File", {}), Entry::submenu("Edit", {})},
        {Entry::submenu("File", {Entry::section("Recent", {Entry::item("a", "app.open::a")})}),
         Entry::item("File")},
        {Entry::item("File"), Entry::submenu("File", {})},
        {Entry::section("File", {Entry::item("x")})},
        editMenu("Undo"),
    };
    GtkMenuTree tree;
    for (const auto& step : steps) {
        tree.update(step);
        EXPECT_EQ(read(tree.model()), step);
    }
}

// A page's "Chapter_1" is not a mnemonic for "1": GMenu's underscores are doubled, except in
// section headings, which GTK shows as plain text.
TEST(GtkMenuTreeTest, LabelsAreShownAsWritten) {
    GtkMenuTree tree;
    tree.update({Entry::submenu(
        "Book_s",
        {Entry::section("Part_1", {Entry::item("Chapter_1", "app.x"), Entry::item("__")})})});
    // Each underscore is doubled on its own, so the two of "__" come back as four. "Part_1" is a
    // section heading and comes back unchanged.
    EXPECT_EQ(read(tree.model()),
              (std::vector<Entry>{Entry::submenu(
                  "Book__s", {Entry::section("Part_1", {Entry::item("Chapter__1", "app.x"),
                                                        Entry::item("____")})})}));
}

// A popover menu bar rebuilds what a change touches: a new undo label must leave the rest
// of the menu, and the nested Find submenu above all, as it was.
TEST(GtkMenuTreeTest, ChangesOnlyWhatDiffers) {
    GtkMenuTree tree;
    tree.update(editMenu("Undo"));
    GMenuModel* edit = link(tree.model(), 0, G_MENU_LINK_SUBMENU);
    GMenuModel* undoSection = link(edit, 0, G_MENU_LINK_SECTION);
    GMenuModel* find = link(link(edit, 1, G_MENU_LINK_SECTION), 0, G_MENU_LINK_SUBMENU);

    std::vector<std::string> changes;
    // All four models report into the same list, so a change at any level shows up in it.
    for (GMenuModel* model : {tree.model(), edit, undoSection, find}) {
        g_signal_connect(model, "items-changed", G_CALLBACK(recordChange), &changes);
    }

    tree.update(editMenu("Undo"));
    EXPECT_TRUE(changes.empty());

    tree.update(editMenu("Undo Typing"));
    // The new label is inserted at 0 first, which moves the old item to 1, where it is then
    // removed. Redo and the other levels add no signal of their own.
    EXPECT_EQ(changes, (std::vector<std::string>{"0 -0 +1", "1 -1 +0"}));
    EXPECT_EQ(link(tree.model(), 0, G_MENU_LINK_SUBMENU), edit);
    EXPECT_EQ(link(edit, 0, G_MENU_LINK_SECTION), undoSection);
    EXPECT_EQ(link(link(edit, 1, G_MENU_LINK_SECTION), 0, G_MENU_LINK_SUBMENU), find);
    EXPECT_EQ(attribute(undoSection, 0, G_MENU_ATTRIBUTE_LABEL), "Undo Typing");

    // The handlers hold the address of changes, which is destroyed before tree because it was
    // declared later. They are disconnected so that no later signal can write to it.
    for (GMenuModel* model : {tree.model(), edit, undoSection, find}) {
        g_signal_handlers_disconnect_by_data(model, &changes);
    }
}

// A page's menus come and go between View and Window: the menus around them stay.
TEST(GtkMenuTreeTest, PageMenusComeAndGoWithoutTouchingTheirNeighbours) {
    auto bar = [](std::vector<std::string> pageMenus) {
        std::vector<Entry> menus = {Entry::submenu("View", {})};
        for (const auto& title : pageMenus) {
            menus.push_back(Entry::submenu(title, {}));
        }
        // The Window menu holds a nested submenu with the same title, so equal titles occur at two
        // levels.
        menus.push_back(
            Entry::submenu("Window", {Entry::section({}, {Entry::submenu("Window", {})})}));
        return menus;
    };
    GtkMenuTree tree;
    tree.update(bar({}));
    GMenuModel* window = link(tree.model(), 1, G_MENU_LINK_SUBMENU);
    std::vector<std::string> changes;
    g_signal_connect(tree.model(), "items-changed", G_CALLBACK(recordChange), &changes);

    // Each step starts from the menus of the previous one. From View, Window the first inserts at
    // 1 and 2. Dropping Chapter then removes 1. Replacing Book by Chapter inserts at 1 and removes
    // Book, by then at 2.
    const struct {
        std::vector<std::string> pageMenus;
        std::vector<std::string> changes;
    } steps[] = {
        {{"Chapter", "Book"}, {"1 -0 +1", "2 -0 +1"}},
        {{"Book"}, {"1 -1 +0"}},
        {{"Chapter"}, {"1 -0 +1", "2 -1 +0"}},
        {{}, {"1 -1 +0"}},
    };
    for (const auto& step : steps) {
        changes.clear();
        tree.update(bar(step.pageMenus));
        EXPECT_EQ(changes, step.changes);
        // Window is the last item whatever the number of page menus: index 3 after the first step,
        // 1 after the last.
        const int last = g_menu_model_get_n_items(tree.model()) - 1;
        EXPECT_EQ(link(tree.model(), last, G_MENU_LINK_SUBMENU), window);
    }
    g_signal_handlers_disconnect_by_data(tree.model(), &changes);
}

}  // namespace

void PrintTo(const GtkMenuTree::Entry& entry, std::ostream* out) {
    describe(entry, *out);
}

}  // namespace quorla::gtk
