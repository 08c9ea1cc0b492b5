#pragma once

#include <gio/gio.h>

#include <string>
#include <vector>

#include "glib/GObjectRef.h"

namespace quorla::gtk {

// A GMenu kept equal to a plain description, changed in place: an update touches only the
// items that differ. Menu bars that show the model (a popover menu bar per window, the
// exported bus menu) rebuild whatever an update touches; rebuilding a whole menu on each
// page change costs time, and a popover that re-adds a nested submenu while its old page
// still stands warns about a duplicate child.
class GtkMenuTree final {
public:
    // Labels are plain text, shown as written.
    struct Entry {
        enum class Link { none, section, submenu };

        std::string label;
        std::string action;  // detailed action name, empty for none
        std::string accel;
        Link link = Link::none;
        std::vector<Entry> children;  // the section's or submenu's entries

        static Entry item(std::string label, std::string action = {}, std::string accel = {});
        static Entry section(std::string label, std::vector<Entry> children);
        static Entry submenu(std::string label, std::vector<Entry> children);

        bool operator==(const Entry&) const = default;
    };

    GtkMenuTree();

    GMenuModel* model() const { return G_MENU_MODEL(root_.get()); }
    void update(std::vector<Entry> entries);

private:
    struct Node {
        Entry head;  // children left empty: they live in `children`
        std::vector<Node> children;
        glib::GObjectRef<GMenu> linked;
    };

    static void sync(GMenu* menu, std::vector<Node>& current, std::vector<Entry>& next);
    static Node build(Entry entry);
    static glib::GObjectRef<GMenuItem> menuItem(const Node& node);
    static bool sameHead(const Entry& a, const Entry& b);
    static std::string mnemonicLabel(const std::string& label);

    glib::GObjectRef<GMenu> root_;
    std::vector<Node> nodes_;
};

}  // namespace quorla::gtk
