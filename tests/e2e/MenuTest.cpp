// The menu bar on the real toolkit and engine: its model as GTK exports it, page menus,
// and the commands acting on the window in front.
#include <gtest/gtest.h>

#include <adwaita.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include "MainLoop.h"
#include "StudioHarness.h"

#include "core/MainMenu.h"
#include "core/StudioMenus.h"
#include "glib/GObjectRef.h"
#include "glib/GOutPtr.h"
#include "glib/GUniquePtr.h"

namespace quorla::e2e {
namespace {

struct ExportedItem {
    std::string label;
    std::string action;
    std::vector<std::string> accels;
};

using MenuRef = glib::GObjectRef<GMenuModel>;

// A string attribute of a menu item, or nothing.
std::optional<std::string> attributeOf(GMenuModel* menu, int index, const char* name) {
    char* value = nullptr;
    if (!g_menu_model_get_item_attribute(menu, index, name, "s", &value)) {
        return std::nullopt;
    }
    const glib::GUniquePtr<char> owned(value);
    return std::string(owned.get());
}

MenuRef linkOf(GMenuModel* menu, int index, const char* link) {
    return MenuRef::adopt(g_menu_model_get_item_link(menu, index, link));
}

// The labels of a menu model, sections flattened, with each item's action.
std::vector<ExportedItem> itemsOf(GtkApplication* app, GMenuModel* menu) {
    std::vector<ExportedItem> items;
    for (int i = 0; i < g_menu_model_get_n_items(menu); ++i) {
        if (const auto section = linkOf(menu, i, G_MENU_LINK_SECTION)) {
            auto inner = itemsOf(app, section.get());
            items.insert(items.end(), inner.begin(), inner.end());
            continue;
        }
        ExportedItem item;
        item.label = attributeOf(menu, i, G_MENU_ATTRIBUTE_LABEL).value_or("");
        if (const auto action = attributeOf(menu, i, G_MENU_ATTRIBUTE_ACTION)) {
            const glib::GUniquePtr<GVariant> target(
                g_menu_model_get_item_attribute_value(menu, i, G_MENU_ATTRIBUTE_TARGET, nullptr));
            const glib::GUniquePtr<char> detailed(
                g_action_print_detailed_name(action->c_str(), target.get()));
            item.action = detailed.get();
            const glib::GUniquePtr<char*> accels(
                gtk_application_get_accels_for_action(app, item.action.c_str()));
            for (char** accel = accels.get(); *accel != nullptr; ++accel) {
                item.accels.emplace_back(*accel);
            }
        }
        items.push_back(item);
    }
    return items;
}

// The texts of the menu items a widget's open popovers show.
void collectShownItems(GtkWidget* widget, bool inOpenPopover, std::vector<std::string>& texts) {
    if (GTK_IS_POPOVER(widget)) {
        inOpenPopover = gtk_widget_get_mapped(widget);
    }
    if (inOpenPopover && gtk_widget_get_mapped(widget) &&
        g_object_class_find_property(G_OBJECT_GET_CLASS(widget), "text") != nullptr &&
        g_str_equal(G_OBJECT_TYPE_NAME(widget), "GtkModelButton")) {
        char* text = nullptr;
        g_object_get(widget, "text", &text, nullptr);
        const glib::GUniquePtr<char> owned(text);
        texts.emplace_back(owned ? owned.get() : "");
    }
    for (GtkWidget* child = gtk_widget_get_first_child(widget); child != nullptr;
         child = gtk_widget_get_next_sibling(child)) {
        collectShownItems(child, inOpenPopover, texts);
    }
}

std::vector<std::string> shownMenuItems(GtkWidget* bar) {
    std::vector<std::string> texts;
    collectShownItems(bar, false, texts);
    return texts;
}

MenuRef submenu(GMenuModel* bar, const std::string& title) {
    for (int i = 0; i < g_menu_model_get_n_items(bar); ++i) {
        if (attributeOf(bar, i, G_MENU_ATTRIBUTE_LABEL) == title) {
            return linkOf(bar, i, G_MENU_LINK_SUBMENU);
        }
    }
    return {};
}

// The application's open windows, other than the studio's own, titled `title`.
GtkWindow* toplevelTitled(const std::string& title) {
    GListModel* toplevels = gtk_window_get_toplevels();
    for (guint i = 0; i < g_list_model_get_n_items(toplevels); ++i) {
        const auto window =
            glib::GObjectRef<GtkWindow>::adopt(GTK_WINDOW(g_list_model_get_item(toplevels, i)));
        const char* shown = gtk_window_get_title(window.get());
        if (gtk_widget_get_visible(GTK_WIDGET(window.get())) && shown != nullptr &&
            title == shown) {
            return window.get();
        }
    }
    return nullptr;
}

// The first open window of a GTK type given by name, as the toolkit's print dialog is
// known only by it.
GtkWindow* toplevelOfType(const char* typeName) {
    GListModel* toplevels = gtk_window_get_toplevels();
    for (guint i = 0; i < g_list_model_get_n_items(toplevels); ++i) {
        const auto window =
            glib::GObjectRef<GtkWindow>::adopt(GTK_WINDOW(g_list_model_get_item(toplevels, i)));
        if (gtk_widget_get_visible(GTK_WIDGET(window.get())) &&
            g_str_equal(G_OBJECT_TYPE_NAME(window.get()), typeName)) {
            return window.get();
        }
    }
    return nullptr;
}

// The button of a dialog whose label (mnemonic marks left out) is the one given.
GtkButton* buttonLabelled(GtkWidget* widget, std::string_view label) {
    for (GtkWidget* child = gtk_widget_get_first_child(widget); child != nullptr;
         child = gtk_widget_get_next_sibling(child)) {
        if (GTK_IS_BUTTON(child) && gtk_button_get_label(GTK_BUTTON(child)) != nullptr) {
            std::string shown = gtk_button_get_label(GTK_BUTTON(child));
            std::erase(shown, '_');
            if (shown == label) {
                return GTK_BUTTON(child);
            }
        }
        if (GtkButton* found = buttonLabelled(child, label)) {
            return found;
        }
    }
    return nullptr;
}

// The rows of the Keyboard Shortcuts window: each command's title and its keys as shown.
void collectRows(GtkWidget* widget, std::map<std::string, std::string>& rows) {
    for (GtkWidget* child = gtk_widget_get_first_child(widget); child != nullptr;
         child = gtk_widget_get_next_sibling(child)) {
        if (ADW_IS_ACTION_ROW(child)) {
            std::string keys;
            std::vector<GtkWidget*> stack{child};
            while (!stack.empty()) {
                GtkWidget* next = stack.back();
                stack.pop_back();
                if (GTK_IS_LABEL(next) && gtk_widget_get_visible(next)) {
                    keys += std::string(gtk_label_get_text(GTK_LABEL(next))) + "|";
                }
                for (GtkWidget* inner = gtk_widget_get_first_child(next); inner != nullptr;
                     inner = gtk_widget_get_next_sibling(inner)) {
                    stack.push_back(inner);
                }
            }
            rows[adw_preferences_row_get_title(ADW_PREFERENCES_ROW(child))] = keys;
            continue;
        }
        collectRows(child, rows);
    }
}

class MenuTest : public testing::Test {
protected:
    void SetUp() override {
        studio.launch();
        ASSERT_TRUE(waitUntil([&] { return studio.windows().size() == 1; }));
        front = studio.windows().front().get();
        ASSERT_TRUE(StudioHarness::waitForPage(*front, "/books"));
        app = studio.application().application();
        bar = gtk_application_get_menubar(app);
        ASSERT_NE(bar, nullptr);
    }

    // The front window loads the page with menus of its own, which are shown as it asks.
    void showTheMenusPage() {
        front->webView().load(*Url::parse(StudioHarness::siteUrl("/books/menus")));
        ASSERT_TRUE(StudioHarness::waitForPage(*front, "/books/menus"));
        menus = StudioMenus::decode(nlohmann::json::parse(
            StudioHarness::evaluate(*front, "JSON.stringify(window.studioMenus)")));
        ASSERT_TRUE(menus);
        StudioMenus::show(studio.delegate().menuBar(), *menus, front->id());
    }

    std::vector<ExportedItem> menuItems(const std::string& title) {
        const auto menu = submenu(bar, title);
        if (!menu) {
            return {};
        }
        return itemsOf(app, menu.get());
    }

    void activate(const std::string& detailed, GtkWindow* window) {
        glib::GUniquePtr<char> name;
        glib::GUniquePtr<GVariant> target;
        ASSERT_TRUE(g_action_parse_detailed_name(detailed.c_str(), glib::GOutPtr(name),
                                                 glib::GOutPtr(target), nullptr));
        const std::string full(name.get());
        const std::string scope = full.substr(0, full.find('.'));
        const std::string action = full.substr(full.find('.') + 1);
        if (scope == "win") {
            g_action_group_activate_action(G_ACTION_GROUP(window), action.c_str(), target.get());
        } else {
            g_action_group_activate_action(G_ACTION_GROUP(app), action.c_str(), target.get());
        }
    }

    StudioHarness studio;
    StudioWindowController* front = nullptr;
    GtkApplication* app = nullptr;
    GMenuModel* bar = nullptr;
    std::optional<std::vector<StudioMenus::Menu>> menus;
};

TEST_F(MenuTest, TheMenuBarAsGtkExportsIt) {
    const std::vector<std::string> titles{"File", "Edit", "View", "Window", "Help"};
    EXPECT_EQ(StudioHarness::menuTitles(bar), titles);
    // Every window shows its own, in its header bar.
    gtk::GtkWindowMenuBar* shown = StudioHarness::window(*front).menuBar();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(StudioHarness::menuTitles(shown->shown()), titles);
    EXPECT_TRUE(gtk_widget_is_ancestor(shown->widget(), StudioHarness::window(*front).headerBar()));

    struct Row {
        const char* menu;
        const char* label;
        const char* action;
        std::vector<std::string> accels;
    };
    const Row rows[] = {
        {"File", "New Window", "app.new-window", {"<Control>n"}},
        {"File", "Close Window", "win.close", {"<Control>w"}},
        {"File", "Copy Page Link", "win.copy-page-link", {"<Shift><Control>c"}},
        {"File", "Print\u2026", "win.print", {"<Control>p"}},
        {"File", "Quit", "app.quit", {"<Control>q"}},
        {"View", "Back", "win.back", {"<Alt>Left", "<Control>bracketleft"}},
        {"View", "My Books", "win.home", {"<Alt>Home", "<Shift><Control>h"}},
        {"View", "Stop", "win.stop", {"Escape"}},
        {"View", "Zoom In", "win.zoom-in", {"<Control>plus", "<Control>equal", "<Control>KP_Add"}},
        {"View", "Full Screen", "win.fullscreen", {"F11"}},
        {"Window", "Minimize", "win.minimize", {}},
        {"Window", "Maximize", "win.zoom", {}},
        {"Help", "Keyboard Shortcuts", "app.shortcuts", {"<Control>question"}},
        {"Help", "About Quorla Studio", "app.about", {}},
        // The focused page answers the editing keys itself.
        {"Edit", "Copy", "win.copy", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.menu) + " / " + row.label);
        bool found = false;
        for (const auto& item : menuItems(row.menu)) {
            if (item.label == row.label) {
                found = true;
                EXPECT_EQ(item.action, row.action);
                EXPECT_EQ(item.accels, row.accels);
            }
        }
        EXPECT_TRUE(found);
    }
    // The Super key belongs to the desktop's shell.
    for (const auto& title : titles) {
        for (const auto& item : menuItems(title)) {
            for (const auto& accel : item.accels) {
                EXPECT_EQ(accel.find("<Super>"), std::string::npos) << item.label;
            }
        }
    }
    // Groups stand apart: File holds four sections.
    EXPECT_EQ(g_menu_model_get_n_items(submenu(bar, "File").get()), 4);
    // The Window menu lists the open windows by title.
    EXPECT_TRUE(waitUntil([&] {
        const auto window = menuItems("Window");
        return !window.empty() && window.back().label == "My Books — Quorla Studio" &&
               window.back().action.starts_with("app.present-window(");
    }));

    const auto edit = menuItems("Edit");
    std::vector<std::string> labels;
    for (const auto& item : edit) {
        labels.push_back(item.label);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Undo", "Redo", "Cut", "Copy", "Paste",
                                                "Paste and Match Style", "Select All", "Find\u2026",
                                                "Spelling"}));
}

// A window's menus are built when the user first comes to its menu bar, by pointer or
// keyboard; until then each title holds an empty menu. Once built, a menu is the window's
// own, so it follows every change of it, its page's menus included.
TEST_F(MenuTest, AWindowsMenusAreBuiltWhenTheUserFirstComesToItsBar) {
    QUORLA_SKIP_WITHOUT_X11("the pointer comes to a menu bar and F10 is pressed");
    // A menu of the window's bar holds the sections of the window's own menu of the same
    // title, each directly under it: GTK separates only a popover's own sections.
    const auto holdsItsOwnMenu = [&](gtk::GtkWindowMenuBar* shown, GMenuModel* own,
                                     const std::string& title) {
        const auto mine = submenu(shown->shown(), title);
        const auto theirs = submenu(own, title);
        if (!mine || !theirs ||
            g_menu_model_get_n_items(mine.get()) != g_menu_model_get_n_items(theirs.get())) {
            return false;
        }
        for (int i = 0; i < g_menu_model_get_n_items(mine.get()); ++i) {
            const auto section = linkOf(mine.get(), i, G_MENU_LINK_SECTION);
            if (!section || section.get() != linkOf(theirs.get(), i, G_MENU_LINK_SECTION).get()) {
                return false;
            }
        }
        return true;
    };
    const auto isEmpty = [&](GMenuModel* shown, const std::string& title) {
        const auto mine = submenu(shown, title);
        return mine && g_menu_model_get_n_items(mine.get()) == 0;
    };
    const std::vector<std::string> titles{"File", "Edit", "View", "Window", "Help"};

    // The new window is on top: the pointer goes to its bar, the keyboard to the other's.
    StudioWindowController* top = &studio.openWindow("/books");
    gtk::GtkMenuBar* rendered = studio.application().menuBar();
    auto& topWindow = StudioHarness::window(*top);
    auto& frontWindow = StudioHarness::window(*front);
    gtk::GtkWindowMenuBar* pointed = topWindow.menuBar();
    gtk::GtkWindowMenuBar* keyed = frontWindow.menuBar();
    for (const auto& title : titles) {
        SCOPED_TRACE(title);
        EXPECT_TRUE(isEmpty(pointed->shown(), title));
        EXPECT_TRUE(isEmpty(keyed->shown(), title));
    }

    // The pointer on its way to a title.
    StudioHarness::pointerOver(*top, pointed->widget());
    ASSERT_TRUE(waitUntil([&] { return pointed->built(); }));
    for (const auto& title : titles) {
        SCOPED_TRACE(title);
        EXPECT_TRUE(holdsItsOwnMenu(pointed, rendered->windowModel(topWindow.number()), title));
        EXPECT_TRUE(isEmpty(keyed->shown(), title)) << "the other window's stay unbuilt";
    }

    // A page's menus come to its own window's bar, built or not, and to no other.
    ASSERT_NO_FATAL_FAILURE(showTheMenusPage());
    EXPECT_TRUE(waitUntil([&] {
        return StudioHarness::menuTitles(keyed->shown()) ==
               std::vector<std::string>{"File",    "Edit",   "View", "Manuscript",
                                        "Chapter", "Window", "Help"};
    }));
    EXPECT_EQ(StudioHarness::menuTitles(pointed->shown()), titles);
    EXPECT_TRUE(isEmpty(keyed->shown(), "Manuscript"));

    // The keyboard: F10 opens the first menu of the window that has it.
    gtk_window_present(frontWindow.window());
    ASSERT_TRUE(waitUntil([&] { return gtk_window_is_active(frontWindow.window()); }));
    StudioHarness::press("F10");
    ASSERT_TRUE(waitUntil([&] { return keyed->built(); }));
    EXPECT_TRUE(holdsItsOwnMenu(keyed, rendered->windowModel(frontWindow.number()), "Manuscript"));
    // The menu F10 opened shows its items at once.
    std::vector<std::string> items;
    EXPECT_TRUE(waitUntil([&] {
        items = shownMenuItems(keyed->widget());
        return !items.empty();
    }));
    EXPECT_EQ(items.empty() ? "" : items.front(), "New Window");
    StudioHarness::press("Escape");
}

// Each window's bar shows its own page's menus; the application's menu bar, which the
// desktop may show for the window in front, those of the window last in front.
TEST_F(MenuTest, EachWindowShowsItsOwnPagesMenus) {
    auto& other = studio.openWindow("/books/menus");
    ASSERT_TRUE(StudioHarness::waitForPage(other, "/books/menus"));
    ASSERT_NO_FATAL_FAILURE(showTheMenusPage());
    StudioHarness::evaluate(
        other,
        R"(window.quorlaNative.setMenu([{ title: "Notes", items: [{ id: "n", label: "N" }] }]); 1)");
    const auto ownTitles = [](StudioWindowController& controller) {
        return StudioHarness::menuTitles(StudioHarness::window(controller).menuBar()->shown());
    };
    EXPECT_TRUE(waitUntil([&] {
        return ownTitles(other) ==
               std::vector<std::string>{"File", "Edit", "View", "Notes", "Window", "Help"};
    }));
    EXPECT_TRUE(waitUntil([&] {
        return ownTitles(*front) == std::vector<std::string>{"File",       "Edit",    "View",
                                                             "Manuscript", "Chapter", "Window",
                                                             "Help"};
    }));
}

// The Window menu marks the window in front and tells windows of the same title apart.
TEST_F(MenuTest, TheWindowListMarksTheWindowInFront) {
    auto& second = studio.openWindow("/books");
    ASSERT_TRUE(StudioHarness::waitForPage(second, "/books"));
    std::vector<ExportedItem> list;
    EXPECT_TRUE(waitUntil([&] {
        list.clear();
        for (const auto& item : menuItems("Window")) {
            if (item.action.starts_with("app.present-window(")) {
                list.push_back(item);
            }
        }
        // Titles follow the pages a moment after they load.
        return list.size() == 2 && list[1].label.ends_with("(2)");
    }));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].label, "My Books — Quorla Studio");
    EXPECT_EQ(list[1].label, "My Books — Quorla Studio (2)");
    // The choices' state is the window in front, which the menu marks.
    ASSERT_TRUE(g_action_group_get_action_state_type(G_ACTION_GROUP(app), "present-window"));
    if (!StudioHarness::onX11()) {
        return;  // the headless compositor makes no window active
    }
    auto& secondWindow = StudioHarness::window(second);
    gtk_window_present(secondWindow.window());
    ASSERT_TRUE(waitUntil([&] { return secondWindow.isActive(); }));
    EXPECT_TRUE(waitUntil([&] {
        const glib::GUniquePtr<GVariant> state(
            g_action_group_get_action_state(G_ACTION_GROUP(app), "present-window"));
        return state && g_variant_get_int32(state.get()) == secondWindow.number();
    }));
}

// Back, Forward, Undo, Redo and Stop are offered only when they can act.
TEST_F(MenuTest, CommandsAreOfferedOnlyWhenTheyCanAct) {
    GtkWindow* window = StudioHarness::window(*front).window();
    const auto enabled = [&](const char* action) {
        return g_action_group_get_action_enabled(G_ACTION_GROUP(window), action) != FALSE;
    };
    EXPECT_TRUE(waitUntil([&] { return !enabled("back") && !enabled("forward"); }));
    EXPECT_FALSE(enabled("stop")) << "nothing is loading";
    front->webView().load(*Url::parse(StudioHarness::siteUrl("/books/menus")));
    ASSERT_TRUE(StudioHarness::waitForPage(*front, "/books/menus"));
    EXPECT_TRUE(waitUntil([&] { return enabled("back") && !enabled("forward"); }));
    activate("win.back", window);
    ASSERT_TRUE(StudioHarness::waitForPage(*front, "/books"));
    EXPECT_TRUE(waitUntil([&] { return !enabled("back") && enabled("forward"); }));

    activate("win.forward", window);
    ASSERT_TRUE(StudioHarness::waitForPage(*front, "/books/menus"));
    EXPECT_TRUE(waitUntil([&] { return !enabled("undo") && !enabled("redo"); }));
    // The user types into the page, which has the keyboard.
    gtk_widget_grab_focus(GTK_WIDGET(StudioHarness::webView(*front).view()));
    ASSERT_TRUE(waitUntil(
        [&] { return StudioHarness::evaluate(*front, "String(document.hasFocus())") == "true"; }));
    // Typed a word at a time: the engine tells of an undo step at the next change after it.
    StudioHarness::evaluate(*front,
                            "const e = document.getElementById('editor'); e.focus();"
                            "document.execCommand('insertText', false, 'chapter'); 1");
    StudioHarness::evaluate(*front, "document.execCommand('insertText', false, ' one'); 1");
    // As when the pointer comes to the menu bar.
    gtk::GtkWindowMenuBar* menuBar = StudioHarness::window(*front).menuBar();
    EXPECT_TRUE(waitUntil([&] {
        menuBar->approach();
        return enabled("undo") && !enabled("redo");
    }));
    activate("win.undo", window);
    EXPECT_TRUE(waitUntil([&] {
        menuBar->approach();
        return enabled("redo");
    }));
}

TEST_F(MenuTest, PageMenusComeAfterViewAndTheirCommandsReachThePage) {
    ASSERT_NO_FATAL_FAILURE(showTheMenusPage());
    EXPECT_EQ(StudioHarness::menuTitles(bar),
              (std::vector<std::string>{"File", "Edit", "View", "Manuscript", "Chapter", "Window",
                                        "Help"}));

    const auto manuscript = menuItems("Manuscript");
    ASSERT_EQ(manuscript.size(), 4u);
    EXPECT_EQ(manuscript[0].label, "Export as PDF");
    EXPECT_EQ(manuscript[0].accels, std::vector<std::string>{"<Shift><Control>e"});
    EXPECT_EQ(manuscript[2].label, "Share");
    EXPECT_EQ(manuscript[3].action, "app.studio-command-disabled");
    EXPECT_FALSE(g_action_group_get_action_enabled(G_ACTION_GROUP(app), "studio-command-disabled"));

    const auto manuscriptMenu = submenu(bar, "Manuscript");
    ASSERT_TRUE(manuscriptMenu);
    ASSERT_TRUE(linkOf(manuscriptMenu.get(), 0, G_MENU_LINK_SECTION));
    EXPECT_EQ(attributeOf(manuscriptMenu.get(), 0, G_MENU_ATTRIBUTE_LABEL), "Export");
    MenuRef share;
    for (int i = 0; i < g_menu_model_get_n_items(manuscriptMenu.get()) && !share; ++i) {
        share = submenu(linkOf(manuscriptMenu.get(), i, G_MENU_LINK_SECTION).get(), "Share");
    }
    ASSERT_TRUE(share);
    const auto shareItems = itemsOf(app, share.get());
    ASSERT_EQ(shareItems.size(), 2u);

    // The odd id arrives exactly as the page wrote it.
    activate(shareItems[1].action, StudioHarness::window(*front).window());
    activate(manuscript[0].action, StudioHarness::window(*front).window());
    EXPECT_TRUE(waitUntil([&] {
        return StudioHarness::evaluate(*front, "String(window.receivedEvents.length)") == "2";
    }));
    EXPECT_EQ(StudioHarness::evaluate(*front, "window.receivedEvents[0].detail.id"),
              "share \"quoted\" \\ id\nwith a line break");
    EXPECT_EQ(StudioHarness::evaluate(*front,
                                      "window.receivedEvents[1].kind + ':' + "
                                      "window.receivedEvents[1].detail.id"),
              "menu:export-pdf");

    // Gone again, shortcuts included.
    StudioMenus::show(studio.delegate().menuBar(), {}, std::nullopt);
    EXPECT_EQ(StudioHarness::menuTitles(bar),
              (std::vector<std::string>{"File", "Edit", "View", "Window", "Help"}));
    const glib::GUniquePtr<char*> accels(
        gtk_application_get_accels_for_action(app, manuscript[0].action.c_str()));
    EXPECT_EQ(accels.get()[0], nullptr);
}

// A page's labels are shown as written, and a shortcut belongs to the first item in menu
// order that has it: File's Close Window keeps Ctrl+W from a page's menu, which has its own
// Ctrl+M.
TEST_F(MenuTest, AShortcutBelongsToTheFirstItemInMenuOrder) {
    QUORLA_SKIP_WITHOUT_X11("shortcuts are typed on the keyboard");
    front->webView().load(*Url::parse(StudioHarness::siteUrl("/books/menus")));
    ASSERT_TRUE(StudioHarness::waitForPage(*front, "/books/menus"));
    StudioHarness::evaluate(*front, R"(window.quorlaNative.setMenu([{ title: "Book", items: [
        { id: "close-book", label: "Close_Book", shortcut: "⌘W" },
        { id: "mark", label: "Mark", shortcut: "⌘M" } ] }]); "")");
    ASSERT_TRUE(waitUntil([&] { return !menuItems("Book").empty(); }));
    const auto book = menuItems("Book");
    ASSERT_EQ(book.size(), 2u);
    EXPECT_EQ(book[0].label, "Close__Book");  // GMenu's way to write "_" itself
    EXPECT_TRUE(book[0].accels.empty());
    EXPECT_EQ(book[1].accels, std::vector<std::string>{"<Control>m"});
    for (const auto& item : menuItems("Window")) {
        EXPECT_TRUE(item.accels.empty() || item.accels.front() != "<Control>m") << item.label;
    }

    GtkWindow* window = StudioHarness::window(*front).window();
    StudioHarness::clickAndPress(*front, "editor", "ctrl+m");
    EXPECT_TRUE(waitUntil([&] {
        return StudioHarness::evaluate(
                   *front, "window.receivedEvents.map(e => e.detail.id).join()") == "mark";
    }));
    EXPECT_TRUE(gtk_widget_get_visible(GTK_WIDGET(window)));

    StudioHarness::clickAndPress(*front, "editor", "ctrl+w");
    EXPECT_TRUE(waitUntil([&] { return studio.windows().empty(); }));
}

// The window list belongs to the application's own Window menu, not to a page menu that
// happens to share its title.
TEST_F(MenuTest, APageMenuTitledWindowAndAnItemTitledServicesAreThePages) {
    front->webView().load(*Url::parse(StudioHarness::siteUrl("/books/menus")));
    ASSERT_TRUE(StudioHarness::waitForPage(*front, "/books/menus"));
    const auto windowMenu = StudioMenus::decode(nlohmann::json::parse(
        R"([{"title": "Window", "items": [{"id": "svc", "label": "Services"}]}])"));
    ASSERT_TRUE(windowMenu);
    StudioMenus::show(studio.delegate().menuBar(), *windowMenu, front->id());
    ASSERT_EQ(StudioHarness::menuTitles(bar),
              (std::vector<std::string>{"File", "Edit", "View", "Window", "Window", "Help"}));

    // The application's Window menu, the second one, lists the open windows.
    const auto lastWindowMenu = [&] {
        return itemsOf(app, linkOf(bar, 4, G_MENU_LINK_SUBMENU).get());
    };
    ASSERT_TRUE(waitUntil([&] {
        const auto items = lastWindowMenu();
        return !items.empty() && items.back().action.starts_with("app.present-window(");
    }));
    const auto page = menuItems("Window");  // the first of the two: the page's
    ASSERT_EQ(page.size(), 1u) << "no window list in the page's menu";
    EXPECT_EQ(page[0].label, "Services");
    EXPECT_TRUE(page[0].action.starts_with("app.studio-command(")) << page[0].action;

    activate(page[0].action, StudioHarness::window(*front).window());
    EXPECT_TRUE(waitUntil([&] {
        return StudioHarness::evaluate(*front, "JSON.stringify(window.receivedEvents)") ==
               R"([{"kind":"menu","detail":{"id":"svc"}}])";
    }));
}

TEST_F(MenuTest, UndoAndRedoCanBeThePages) {
    front->webView().load(*Url::parse(StudioHarness::siteUrl("/books/menus")));
    ASSERT_TRUE(StudioHarness::waitForPage(*front, "/books/menus"));
    MainMenu::showUndo(studio.delegate().menuBar(), "Typing", "Delete", front->id());
    const auto edit = menuItems("Edit");
    EXPECT_EQ(edit[0].label, "Undo Typing");
    EXPECT_EQ(edit[0].accels, std::vector<std::string>{"<Control>z"});
    EXPECT_EQ(edit[1].label, "Redo Delete");
    activate(edit[1].action, StudioHarness::window(*front).window());
    EXPECT_TRUE(waitUntil([&] {
        return StudioHarness::evaluate(*front, "JSON.stringify(window.receivedEvents)") ==
               R"([{"kind":"undo","detail":{"redo":true}}])";
    }));

    MainMenu::showUndo(studio.delegate().menuBar(), std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(menuItems("Edit")[0].label, "Undo");
    EXPECT_EQ(menuItems("Edit")[0].action, "win.undo");
}

TEST_F(MenuTest, CopyPageLinkPutsTheAddressOnTheClipboard) {
    activate("win.copy-page-link", StudioHarness::window(*front).window());
    GdkClipboard* clipboard = gdk_display_get_clipboard(gdk_display_get_default());
    std::optional<std::string> text;
    gdk_clipboard_read_text_async(
        clipboard, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            const glib::GUniquePtr<char> read(
                gdk_clipboard_read_text_finish(GDK_CLIPBOARD(source), result, nullptr));
            *static_cast<std::optional<std::string>*>(data) = read ? read.get() : "";
        },
        &text);
    ASSERT_TRUE(waitUntil([&] { return text.has_value(); }));
    EXPECT_EQ(*text, StudioHarness::siteUrl("/books"));
}

TEST_F(MenuTest, FindFindsTextOnThePage) {
    auto& window = StudioHarness::window(*front);
    activate("win.find", window.window());
    gtk::GtkFindBar* find = window.gtkFindBar();
    ASSERT_NE(find, nullptr);
    EXPECT_TRUE(find->shown());
    gtk_editable_set_text(GTK_EDITABLE(find->entry()), "night garden");
    EXPECT_TRUE(waitUntil([&] {
        return std::string(gtk_label_get_text(GTK_LABEL(find->matchLabel()))) == "2 matches";
    })) << gtk_label_get_text(GTK_LABEL(find->matchLabel()));
    gtk_editable_set_text(GTK_EDITABLE(find->entry()), "no such words anywhere");
    EXPECT_TRUE(waitUntil([&] {
        return std::string(gtk_label_get_text(GTK_LABEL(find->matchLabel()))) == "No matches";
    }));
    g_signal_emit_by_name(find->entry(), "stop-search");  // Escape
    EXPECT_FALSE(find->shown());
}

TEST_F(MenuTest, CommandsActOnTheirWindowOnly) {
    auto& second = studio.openWindow("/books/abc");
    ASSERT_TRUE(StudioHarness::waitForPage(second, "/books/abc"));
    GtkWindow* firstWindow = StudioHarness::window(*front).window();
    GtkWindow* secondWindow = StudioHarness::window(second).window();
    WebKitWebView* firstView = StudioHarness::webView(*front).view();
    WebKitWebView* secondView = StudioHarness::webView(second).view();

    activate("win.zoom-in", firstWindow);
    activate("win.zoom-in", firstWindow);
    EXPECT_DOUBLE_EQ(webkit_web_view_get_zoom_level(firstView), 1.2);
    EXPECT_EQ(webkit_web_view_get_zoom_level(secondView), 1.0);
    activate("win.actual-size", firstWindow);
    EXPECT_EQ(webkit_web_view_get_zoom_level(firstView), 1.0);

    StudioHarness::site().clearRequests();
    activate("win.reload", secondWindow);
    ASSERT_TRUE(waitUntil([] { return !StudioHarness::requestsFor("/books/abc").empty(); }));
    ASSERT_TRUE(StudioHarness::waitForPage(second, "/books/abc"));
    EXPECT_TRUE(StudioHarness::requestsFor("/books").empty()) << "the other window stays";

    activate("win.home", secondWindow);
    ASSERT_TRUE(StudioHarness::waitForPage(second, "/books"));
    activate("win.back", secondWindow);
    ASSERT_TRUE(StudioHarness::waitForPage(second, "/books/abc"));
    activate("win.forward", secondWindow);
    ASSERT_TRUE(StudioHarness::waitForPage(second, "/books"));
    EXPECT_FALSE(webkit_web_view_can_go_back(firstView));
}

// Help ▸ Keyboard Shortcuts lists every key the menus answer to, the page's menus included,
// as the desktop writes keys; Escape closes it.
TEST_F(MenuTest, KeyboardShortcutsListsEveryKeyOfTheMenus) {
    showTheMenusPage();
    GtkWindow* window = StudioHarness::window(*front).window();
    gtk_window_present(window);
    activate("app.shortcuts", window);
    GtkWindow* shortcuts = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        shortcuts = toplevelTitled("Keyboard Shortcuts");
        return shortcuts != nullptr && gtk_widget_get_mapped(GTK_WIDGET(shortcuts));
    }));
    EXPECT_EQ(gtk_window_get_transient_for(shortcuts), window);
    std::map<std::string, std::string> rows;
    collectRows(GTK_WIDGET(shortcuts), rows);

    size_t checked = 0;
    for (const auto& title : StudioHarness::menuTitles(bar)) {
        for (const auto& item : menuItems(title)) {
            for (const auto& accel : item.accels) {
                guint key = 0;
                GdkModifierType modifiers{};
                ASSERT_TRUE(gtk_accelerator_parse(accel.c_str(), &key, &modifiers));
                const glib::GUniquePtr<char> label(gtk_accelerator_get_label(key, modifiers));
                ASSERT_TRUE(rows.contains(item.label)) << item.label;
                EXPECT_NE(rows[item.label].find(label.get()), std::string::npos)
                    << item.label << ": " << label.get() << " in " << rows[item.label];
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 20u);
    EXPECT_TRUE(rows.contains("Export as PDF")) << "the page's own menus are listed too";
    EXPECT_NE(rows["Print…"].find("Ctrl+P|"), std::string::npos);
    EXPECT_NE(rows["Keyboard Shortcuts"].find("Ctrl+?|"), std::string::npos);

    if (StudioHarness::onX11()) {
        ASSERT_TRUE(waitUntil([&] { return gtk_window_is_active(shortcuts); }));
        StudioHarness::press("Escape");
    } else {
        // No keyboard to press on the headless compositor: the key's own action.
        gtk_widget_activate_action(GTK_WIDGET(shortcuts), "window.close", nullptr);
    }
    EXPECT_TRUE(waitUntil([] { return toplevelTitled("Keyboard Shortcuts") == nullptr; }));
}

// File ▸ Print… and the page's own window.print() open the desktop's print dialog for the
// page. The dialog runs its own loop until it is answered, so it is looked for and cancelled
// from within that loop.
TEST_F(MenuTest, PrintOpensThePrintDialog) {
    struct Case {
        const char* how;
        std::function<void()> start;
    };
    GtkWindow* window = StudioHarness::window(*front).window();
    const Case cases[] = {
        {"File ▸ Print…", [&] { activate("win.print", window); }},
        {"window.print()",
         [&] {
             webkit_web_view_evaluate_javascript(StudioHarness::webView(*front).view(),
                                                 "setTimeout(() => window.print(), 0); 1", -1,
                                                 nullptr, nullptr, nullptr, nullptr, nullptr);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        struct Seen {
            bool dialog = false;
            bool overTheWindow = false;
            int looks = 0;
            GtkWindow* window = nullptr;
        } seen;
        seen.window = window;
        // Bounded: looks for at most ten seconds.
        const guint looking = g_timeout_add(
            50,
            +[](gpointer data) -> gboolean {
                auto* state = static_cast<Seen*>(data);
                if (GtkWindow* dialog = toplevelOfType("GtkPrintUnixDialog")) {
                    state->dialog = true;
                    state->overTheWindow = gtk_window_get_transient_for(dialog) == state->window;
                    // As a user leaves it: GTK 4.8's print dialog, closed any other way
                    // while the engine waits for its answer, is destroyed twice.
                    if (GtkButton* cancel = buttonLabelled(GTK_WIDGET(dialog), "Cancel")) {
                        gtk_widget_activate(GTK_WIDGET(cancel));
                    }
                    return G_SOURCE_REMOVE;
                }
                return ++state->looks < 200 ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
            },
            &seen);
        c.start();
        EXPECT_TRUE(waitUntil([&] { return seen.dialog || seen.looks >= 200; }));
        if (!seen.dialog && seen.looks < 200) {
            g_source_remove(looking);
        }
        EXPECT_TRUE(seen.dialog);
        EXPECT_TRUE(seen.overTheWindow);
        EXPECT_TRUE(waitUntil([] { return toplevelOfType("GtkPrintUnixDialog") == nullptr; }));
    }
}

}  // namespace
}  // namespace quorla::e2e
