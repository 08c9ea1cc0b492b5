/*
 * Checks the menu code from a page's JSON to the menu bar the user sees. StudioMenus::decode turns
 * JSON into Menu and Item values or refuses it whole, build turns those into native items, and
 * show puts them into a MenuBar, which hands the result to a port. Here the port is a fake that
 * keeps the last bar shown and counts the showings, so the tests compare its contents after each
 * call. Most menu bar tests start from the application's own bar, installed by the fixture,
 * because page menus and undo titles are changes made to a bar already installed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "FakeMenuBar.h"
#include "core/MainMenu.h"
#include "core/StudioMenus.h"

namespace quorla {
namespace {

using Json = nlohmann::json;
using StudioMenus::Item;
using StudioMenus::Menu;

// Each modifier is a bit in one mask, so expectations join them with |, and the order in which a
// shortcut names them is lost.
constexpr unsigned cmd = KeyEquivalent::command;
constexpr unsigned shift = KeyEquivalent::shift;
constexpr unsigned opt = KeyEquivalent::option;
constexpr unsigned ctrl = KeyEquivalent::control;

// One wrong value at any depth refuses the whole array, so a page never gets half of its menus:
// the good menu in {"title": "Good"} is lost with the bad one beside it.
TEST(StudioMenusDecoding, TakesTheWholeArrayOrNothing) {
    struct Case {
        const char* json;
        bool decodes;
    };
    // A menu must have a string title and an array of items, while every field of an item may be
    // left out, so [{}] decodes as an item list. Null counts as absent and unknown keys such as
    // "extra" are passed over, but a value of the wrong type is refused: "separator": null decodes
    // and "separator": 1 does not.
    const Case cases[] = {
        {R"([])", true},
        {R"([{"title": "Book", "items": []}])", true},
        {R"([{"title": "Book", "items": [{"id": "a", "label": "A", "shortcut": "⌘K",
             "enabled": false, "separator": null, "heading": null, "extra": [1, 2]}]}])",
         true},
        {R"([{"title": "Book", "items": [{"label": "Sub", "items": [{"label": "x", "id": "x"}]}]}])",
         true},
        {R"([{"title": "Book", "items": [{}]}])", true},
        {R"({"title": "Book", "items": []})", false},
        {R"([{"items": []}])", false},
        {R"([{"title": "Book"}])", false},
        {R"([{"title": 7, "items": []}])", false},
        {R"([{"title": "Book", "items": {}}])", false},
        {R"([{"title": "Book", "items": ["not an item"]}])", false},
        {R"([{"title": "Book", "items": [{"enabled": "yes"}]}])", false},
        {R"([{"title": "Book", "items": [{"label": 3}]}])", false},
        {R"([{"title": "Book", "items": [{"separator": 1}]}])", false},
        {R"([{"title": "Good", "items": []}, {"title": "Bad", "items": [{"id": false}]}])", false},
        {R"([{"title": "Book", "items": [{"label": "Sub", "items": [{"heading": 2}]}]}])", false},
        {R"([{"title": "Book", "items": [{"label": "Sub", "items": "no"}]}])", false},
        {R"([null])", false},
    };
    for (const auto& c : cases) {
        // The trace names the JSON of a failing row, since the expectation itself shows only two
        // booleans.
        SCOPED_TRACE(c.json);
        EXPECT_EQ(StudioMenus::decode(Json::parse(c.json)).has_value(), c.decodes);
    }
}

// The menus are compared as whole values, so a field that is not set on an expected item must also
// come out of decode at its default.
TEST(StudioMenusDecoding, ReadsEveryField) {
    const auto menus = StudioMenus::decode(Json::parse(R"([{"title": "Book", "items": [
        {"id": "export", "label": "Export", "shortcut": "⌘E", "enabled": true},
        {"separator": true},
        {"heading": "Chapters", "label": "ignored"},
        {"label": "More", "items": [{"id": "x", "label": "X"}]}]}])"));
    ASSERT_TRUE(menus);
    Item submenuItem;
    submenuItem.id = "x";
    submenuItem.label = "X";
    Item exportItem;
    exportItem.id = "export";
    exportItem.label = "Export";
    exportItem.shortcut = "⌘E";
    exportItem.enabled = true;
    Item separator;
    separator.separator = true;
    Item heading;
    heading.heading = "Chapters";
    // decode keeps the label beside a heading although the built menu shows only the heading.
    // Choosing between fields is left to build.
    heading.label = "ignored";
    Item more;
    more.label = "More";
    // An item becomes a submenu by having a list of items. The list is optional, so an item
    // without one differs from an item with an empty one.
    more.items = std::vector<Item>{submenuItem};
    EXPECT_EQ(*menus, (std::vector<Menu>{{"Book", {exportItem, separator, heading, more}}}));
}

// Depth has a limit, and passing it is a refusal like any other. The test fixes no exact limit:
// one nested level must decode, as the table above shows, and a thousand must not.
TEST(StudioMenusDecoding, RefusesMenusNestedWithoutEnd) {
    // The nesting is built from the innermost item outwards, each round wrapping the list made so
    // far. Json::array says outright that a list is meant, because braces alone leave the library
    // to choose between an array and an object.
    Json items = Json::array({Json{{"id", "deep"}, {"label", "Deep"}}});
    for (int level = 0; level < 1000; ++level) {
        items = Json::array({Json{{"label", "Level"}, {"items", items}}});
    }
    EXPECT_FALSE(StudioMenus::decode(Json::array({Json{{"title", "T"}, {"items", items}}})));
}

// A shortcut needs ⌘ and exactly one other character once the modifier symbols are taken away. The
// symbols may stand in any order, after the key or twice, and the key is lowercased: "⌘⇧Z" gives
// "z" with command and shift. "⇧K" fails for want of ⌘, "⌘Enter" because five characters remain,
// and "⌘ K" because the space counts as one.
TEST(StudioMenus, KeyEquivalents) {
    struct Case {
        std::optional<std::string> shortcut;
        // No value means that the shortcut is not usable, which is the answer for an absent
        // shortcut, an empty one and a malformed one alike.
        std::optional<KeyEquivalent> key;
    };
    const Case cases[] = {
        {"⌘K", KeyEquivalent{"k", cmd}},
        {"⌘⇧Z", KeyEquivalent{"z", cmd | shift}},
        {"⌥⌃⌘P", KeyEquivalent{"p", opt | ctrl | cmd}},
        {"K⌘", KeyEquivalent{"k", cmd}},
        {"⌘⌘K", KeyEquivalent{"k", cmd}},
        {"⌘+", KeyEquivalent{"+", cmd}},
        {"⌘,", KeyEquivalent{",", cmd}},
        {"⌘É", KeyEquivalent{"é", cmd}},
        {"⌘e\u0301", KeyEquivalent{"e\u0301", cmd}},  // one character as a reader sees it
        {"⇧K", std::nullopt},
        {"K", std::nullopt},
        {"Ctrl+K", std::nullopt},
        {"⌘", std::nullopt},
        {"⌘⇧", std::nullopt},
        {"⌘Enter", std::nullopt},
        {"⌘ K", std::nullopt},
        {"", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shortcut.value_or("(none)"));
        EXPECT_EQ(StudioMenus::keyEquivalent(c.shortcut), c.key);
    }
}

// The order of the rules is separator, heading, submenu, then command, and an item that fits
// several takes the first. The items below therefore carry spare labels and ids that a later rule
// would have used.
TEST(StudioMenus, BuildTakesTheFirstRuleThatApplies) {
    const auto menus = StudioMenus::decode(Json::parse(R"([{"title": "Book", "items": [
        {"separator": true, "label": "Sep", "id": "s"},
        {"heading": "Head", "label": "L", "id": "h"},
        {"label": "Sub", "id": "sub", "items": [{"label": "Inner", "id": "inner", "shortcut": "⌘I"}]},
        {"label": "Off", "id": "off", "enabled": false},
        {"label": "On", "id": "on", "enabled": null, "shortcut": "⌘⇧O"},
        {"id": "only-id"},
        {"label": "only label"},
        {"label": "Bad shortcut", "id": "bad", "shortcut": "Ctrl+B"}]}])"));
    ASSERT_TRUE(menus);
    // "W1" is the target to be stamped on the page's commands, those inside submenus included, so
    // that a chosen command can be sent back to its window.
    const NativeMenu built = StudioMenus::build("Book", menus->front().items, "W1");
    EXPECT_EQ(built.title, "Book");
    // Eight items go in and six come out: the one with only an id and the one with only a label
    // are dropped, since a command needs both. "Bad shortcut" thus moves from index 7 to 5.
    ASSERT_EQ(built.items.size(), 6u);

    EXPECT_EQ(built.items[0].kind, NativeMenuItem::Kind::separator);
    EXPECT_EQ(built.items[1].kind, NativeMenuItem::Kind::sectionHeader);
    EXPECT_EQ(built.items[1].title, "Head");

    const NativeMenuItem& sub = built.items[2];
    EXPECT_EQ(sub.title, "Sub");
    EXPECT_EQ(sub.kind, NativeMenuItem::Kind::submenu);
    // The item has an id of its own, but a submenu only opens, so the id must not make it a
    // command as well.
    EXPECT_TRUE(sub.pageCommandId.empty());
    // These two must hold before the lines below go through the pointer and index the list, so
    // they stop the test instead of letting it go on.
    ASSERT_TRUE(sub.submenu);
    ASSERT_EQ(sub.submenu->items.size(), 1u);
    EXPECT_EQ(sub.submenu->items[0].target, "W1");
    EXPECT_EQ(sub.submenu->items[0].keyEquivalent, "i");

    EXPECT_EQ(built.items[3].title, "Off");
    EXPECT_FALSE(built.items[3].enabled);
    const NativeMenuItem& on = built.items[4];
    // The JSON said "enabled": null, which counts as not stated, and an item is enabled unless it
    // says false.
    EXPECT_TRUE(on.enabled);
    EXPECT_EQ(on.kind, NativeMenuItem::Kind::pageCommand);
    EXPECT_EQ(on.pageCommandId, "on");
    EXPECT_EQ(on.target, "W1");
    EXPECT_EQ(on.keyEquivalent, "o");
    EXPECT_EQ(on.modifierMask, cmd | shift);
    EXPECT_EQ(built.items[5].title, "Bad shortcut");
    // A shortcut that can't be used costs the item only its key. The item itself stays in the
    // menu.
    EXPECT_TRUE(built.items[5].keyEquivalent.empty());
}

// Gives each test a fresh bar with the application's own menus, shown through a fake port that the
// tests read back.
class MenuBarTest : public testing::Test {
protected:
    // Installing already shows the bar once, so a test that counts showings must take the count
    // after this as its starting point.
    void SetUp() override { menuBar.install(MainMenu::build()); }

    std::vector<std::string> topTitles() const {
        std::vector<std::string> titles;
        for (const auto& entry : port.shown.items) {
            titles.push_back(entry.title);
        }
        return titles;
    }

    // The JSON must be valid and must decode, because the optional is dereferenced without being
    // tested. Use it for well-formed menus and call decode directly for the others.
    static std::vector<Menu> menus(const char* json) {
        return *StudioMenus::decode(Json::parse(json));
    }

    // Looks an item up by tag because showUndo changes the titles. The reference points into the
    // bar the port holds now, so fetch it again after each call that may show a new one.
    const NativeMenuItem& editItem(int tag) const {
        for (const auto& entry : port.shown.items) {
            if (entry.submenu && entry.submenu->title == "Edit") {
                for (const auto& item : entry.submenu->items) {
                    if (item.tag == tag) {
                        return item;
                    }
                }
            }
        }
        // Throwing fails the test with a message, and no caller has to check for a missing item.
        throw std::logic_error("no such Edit item");
    }

    // Declared before menuBar, which is constructed with it: members are made in this order and
    // destroyed in reverse, so the port exists for as long as the bar does.
    fake::FakeMenuBar port;
    MenuBar menuBar{port};
};

// Laid out as on a Linux desktop: Quit in File, About and Keyboard Shortcuts in Help, at the
// desktop's keys, and nothing that a Linux desktop has no use for.
TEST_F(MenuBarTest, HasTheLinuxMenusWithTheirShortcuts) {
    EXPECT_EQ(topTitles(), (std::vector<std::string>{"File", "Edit", "View", "Window", "Help"}));
    struct Case {
        const char* title;
        const char* key;
        // An item without modifiers has no mask at all, which is not equal to a mask of 0. Stop,
        // for example, is plain Escape with no value here.
        std::optional<unsigned> modifiers;
        MenuCommand command;
    };
    // Title and command are checked separately because they need not match: "Maximize" carries the
    // zoom command, while an item titled "Zoom" must not appear.
    const Case cases[] = {
        {"New Window", "n", cmd, MenuCommand::newWindow},
        {"Print\u2026", "p", cmd, MenuCommand::print},
        {"Quit", "q", cmd, MenuCommand::quit},
        {"Undo", "z", cmd, MenuCommand::undo},
        {"Redo", "z", cmd | shift, MenuCommand::redo},
        {"Paste and Match Style", "v", cmd | shift, MenuCommand::pasteAsPlainText},
        {"Find\u2026", "f", cmd, MenuCommand::find},
        {"Back", "Left", opt, MenuCommand::goBack},
        {"Forward", "Right", opt, MenuCommand::goForward},
        {"My Books", "Home", opt, MenuCommand::goHome},
        {"Stop", "Escape", std::nullopt, MenuCommand::stopLoading},
        {"Full Screen", "F11", std::nullopt, MenuCommand::toggleFullScreen},
        {"Copy Page Link", "c", cmd | shift, MenuCommand::copyPageURL},
        {"Minimize", "", std::nullopt, MenuCommand::minimize},
        {"Maximize", "", std::nullopt, MenuCommand::zoom},
        {"Keyboard Shortcuts", "?", cmd, MenuCommand::keyboardShortcuts},
        {"About Quorla Studio", "", std::nullopt, MenuCommand::about},
    };
    // Holds pointers into port.shown, so nothing may change the menus while the map is in use.
    // Items with the same title share one entry and the last one collected wins.
    std::map<std::string, const NativeMenuItem*> byTitle;
    // The lambda calls itself for submenus, which needs a std::function declared with its type: a
    // lambda held by auto can't be named in its own initializer.
    std::function<void(const NativeMenu&)> collect = [&](const NativeMenu& menu) {
        for (const auto& item : menu.items) {
            byTitle[item.title] = &item;
            if (item.submenu) {
                collect(*item.submenu);
            }
        }
    };
    collect(port.shown);
    for (const char* gone : {"Services", "Hide Quorla Studio", "Hide Others", "Show All",
                             "Bring All to Front", "Zoom"}) {
        EXPECT_FALSE(byTitle.contains(gone)) << gone;
    }
    for (const auto& [title, item] : byTitle) {
        // The control bit stands for the Super key here, and a missing mask is read as 0, meaning
        // no modifier.
        EXPECT_EQ(item->modifierMask.value_or(0) & ctrl, 0u) << title << ": no Super key";
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Must come before the lookups below, since operator[] on a missing title would insert a
        // null pointer and the next step would follow it.
        ASSERT_TRUE(byTitle.contains(c.title));
        EXPECT_EQ(byTitle[c.title]->keyEquivalent, c.key);
        EXPECT_EQ(byTitle[c.title]->modifierMask, c.modifiers);
        EXPECT_EQ(byTitle[c.title]->kind, NativeMenuItem::Kind::command);
        EXPECT_EQ(byTitle[c.title]->command, c.command);
    }
    EXPECT_EQ(byTitle["Find\u2026"]->tag, MainMenu::findTag);
}

// The menu without items is left out, and the others keep the page's order between View and
// Window.
TEST_F(MenuBarTest, PageMenusGoAfterViewAndReplaceEachOther) {
    const char* json = R"([{"title": "Book", "items": [{"id": "a", "label": "A"}]},
                           {"title": "Empty", "items": []},
                           {"title": "Chapter", "items": [{"id": "b", "label": "B"}]}])";
    StudioMenus::show(menuBar, menus(json), "W1");
    // Shown a second time on purpose: if the earlier set were not taken out first, Book and
    // Chapter would each appear twice.
    StudioMenus::show(menuBar, menus(json), "W1");
    EXPECT_EQ(topTitles(), (std::vector<std::string>{"File", "Edit", "View", "Book", "Chapter",
                                                     "Window", "Help"}));
    // File, Edit and View take indexes 0 to 2, so the first page menu is at 3.
    EXPECT_EQ(port.shown.items[3].tag, StudioMenus::pageMenuTag);

    StudioMenus::show(menuBar,
                      menus(R"([{"title": "Other", "items": [{"id": "c", "label": "C"}]}])"), "W2");
    EXPECT_EQ(topTitles(),
              (std::vector<std::string>{"File", "Edit", "View", "Other", "Window", "Help"}));
    // The new menus carry the window they were shown for, not the one before.
    EXPECT_EQ(port.shown.items[3].submenu->items[0].target, "W2");

    StudioMenus::show(menuBar, {}, "W2");
    EXPECT_EQ(topTitles().size(), 5u) << "an empty list removes them";
    StudioMenus::show(menuBar, menus(json), std::nullopt);
    EXPECT_EQ(topTitles().size(), 5u) << "so does no window";

    // Page menus do not disturb Undo and Redo, which are found by tag.
    StudioMenus::show(menuBar, menus(json), "W1");
    MainMenu::showUndo(menuBar, "Typing", std::nullopt, "W1");
    EXPECT_EQ(editItem(MainMenu::undoTag).title, "Undo Typing");
}

TEST_F(MenuBarTest, ChangesInABatchAreShownOnceAtItsEnd) {
    // The install in SetUp has already been counted, so the expectations are relative to this
    // number.
    const int installed = port.shows;
    menuBar.batch([&] {
        StudioMenus::show(
            menuBar, menus(R"([{"title": "Book", "items": [{"id": "a", "label": "A"}]}])"), "W1");
        // The end of an inner batch shows nothing. Only the end of the outermost one does, which
        // is why the count is still unchanged on the next line.
        menuBar.batch([&] { MainMenu::showUndo(menuBar, "Typing", std::nullopt, "W1"); });
        EXPECT_EQ(port.shows, installed) << "nothing shown before the batch ends";
    });
    EXPECT_EQ(port.shows, installed + 1);
    EXPECT_EQ(topTitles(),
              (std::vector<std::string>{"File", "Edit", "View", "Book", "Window", "Help"}));
    EXPECT_EQ(editItem(MainMenu::undoTag).title, "Undo Typing");

    // A batch shows the bar only when something in it changed, so an empty one leaves the count
    // alone.
    menuBar.batch([] {});
    EXPECT_EQ(port.shows, installed + 1) << "no change, nothing to show";
}

// The platform fills the Window menu with the windows; a page's menus and items are only ever
// the page's, whatever their titles.
TEST_F(MenuBarTest, OnlyTheApplicationsOwnMenusHaveRoles) {
    // A page menu called "Window" lands just before the real one, so the bar has two with that
    // title and only the role tells them apart.
    StudioMenus::show(menuBar, menus(R"([{"title": "Window", "items": [
        {"id": "svc", "label": "Services"},
        {"label": "Services", "items": [{"id": "inner", "label": "Inner"}]}]}])"),
                      "W1");
    std::vector<std::pair<std::string, NativeMenu::Role>> roles;
    for (const auto& entry : port.shown.items) {
        // Every top entry is expected to have a submenu, so the pointer is followed without a
        // test.
        roles.emplace_back(entry.title, entry.submenu->role);
    }
    using Role = NativeMenu::Role;
    EXPECT_EQ(roles, (std::vector<std::pair<std::string, Role>>{{"File", Role::none},
                                                                {"Edit", Role::edit},
                                                                {"View", Role::view},
                                                                {"Window", Role::none},
                                                                {"Window", Role::windows},
                                                                {"Help", Role::help}}));

    const NativeMenu& page = *port.shown.items[3].submenu;
    ASSERT_EQ(page.items.size(), 2u);
    EXPECT_EQ(page.items[0].kind, NativeMenuItem::Kind::pageCommand);
    EXPECT_EQ(page.items[0].pageCommandId, "svc");
    EXPECT_EQ(page.items[0].target, "W1");
    EXPECT_EQ(page.items[1].kind, NativeMenuItem::Kind::submenu);
    // The rule reaches nested menus too: a page's submenu called "Services" gets no role from its
    // title.
    EXPECT_EQ(page.items[1].submenu->role, Role::none);
}

// Doesn't use the fixture, because it needs first a bar that was never installed and then one that
// has no View menu.
TEST(MenuBarWithoutView, PageMenusGoAtTheEnd) {
    fake::FakeMenuBar port;
    MenuBar menuBar{port};
    StudioMenus::show(menuBar, {{"Ignored", {}}}, "W1");
    EXPECT_EQ(port.shows, 0) << "no menu bar yet: nothing to change";

    // With only File in the bar there is no View to go after, so the page's menu is appended at
    // index 1.
    NativeMenu bar;
    NativeMenuItem file;
    file.title = "File";
    file.submenu = std::make_shared<NativeMenu>(NativeMenu{"File", {}});
    bar.items.push_back(file);
    menuBar.install(bar);
    Item command;
    command.id = "x";
    command.label = "X";
    StudioMenus::show(menuBar, {{"Book", {command}}}, "W1");
    ASSERT_EQ(port.shown.items.size(), 2u);
    EXPECT_EQ(port.shown.items[1].title, "Book");
}

// The page takes over Undo or Redo only when it offers a name for it and a target window is known.
// Each of the two is decided for itself.
TEST_F(MenuBarTest, UndoAndRedoFollowThePage) {
    struct Case {
        // No value means that the page has nothing to undo. An empty string means that it has, but
        // without a name: the title stays "Undo" while the command is still the page's.
        std::optional<std::string> undo;
        std::optional<std::string> redo;
        std::optional<std::string> target;
        const char* undoTitle;
        MenuCommand undoCommand;
        const char* redoTitle;
        MenuCommand redoCommand;
    };
    // The rows run against one bar, so each must also clear what the row before it left. After
    // "Redo Move", the third row has to bring back plain "Redo" and its native command.
    const Case cases[] = {
        {"Typing", std::nullopt, "W1", "Undo Typing", MenuCommand::studioUndo, "Redo",
         MenuCommand::redo},
        {"", "Move", "W1", "Undo", MenuCommand::studioUndo, "Redo Move", MenuCommand::studioRedo},
        {"Typing", "Move", std::nullopt, "Undo", MenuCommand::undo, "Redo", MenuCommand::redo},
        {std::nullopt, std::nullopt, "W1", "Undo", MenuCommand::undo, "Redo", MenuCommand::redo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.undoTitle) + " / " + c.redoTitle);
        MainMenu::showUndo(menuBar, c.undo, c.redo, c.target);
        // Fetched after showUndo in each round, because references from an earlier round may point
        // into a bar that has been replaced.
        const auto& undo = editItem(MainMenu::undoTag);
        const auto& redo = editItem(MainMenu::redoTag);
        EXPECT_EQ(undo.title, c.undoTitle);
        EXPECT_EQ(undo.command, c.undoCommand);
        EXPECT_EQ(redo.title, c.redoTitle);
        EXPECT_EQ(redo.command, c.redoCommand);
        // A target is set exactly when the page's own command is in place. The native commands
        // carry none.
        EXPECT_EQ(undo.target.has_value(), c.undoCommand == MenuCommand::studioUndo);
        EXPECT_EQ(redo.target.has_value(), c.redoCommand == MenuCommand::studioRedo);
        // Changing the title and command must leave the keys as they were installed.
        EXPECT_EQ(undo.keyEquivalent, "z");
        EXPECT_EQ(redo.modifierMask, cmd | shift);
    }
}

}  // namespace
}  // namespace quorla
