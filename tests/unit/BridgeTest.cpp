#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ControllerFixture.h"
#include "core/Bridge.h"
#include "core/BridgeHandler.h"
#include "core/MainMenu.h"
#include "values/LauncherBadge.h"

namespace quorla {
namespace {

using test::siteText;

TEST(Bridge, JsonStringIsALiteralOfExactlyTheText) {
    struct Case {
        std::string text;
        std::string literal;
    };
    const Case cases[] = {
        {"dev", R"("dev")"},
        {"1.2.3", R"("1.2.3")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"back\\slash", R"("back\\slash")"},
        {"two\nlines\t", R"("two\nlines\t")"},
        {"a/b", R"("a\/b")"},
        {"\x01", R"("\u0001")"},
        {"é ✓", "\"é ✓\""},
        {"\xff", R"("")"},  // not text: the empty literal
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Bridge::jsonString(c.text), c.literal);
    }
}

TEST(Bridge, RelayedCallsKeepTheirOrderAndSenderOrAreDropped) {
    struct Case {
        std::string text;
        std::vector<ScriptMessage> messages;
    };
    const std::string badge = R"({"type":"setBadge","payload":{"text":"a\nb"}})";
    const std::string batch = nlohmann::json::array({badge, "{}", "not json"}).dump();
    const Case cases[] = {
        {"top\nhttps\nquorla.com\n" + batch,
         {{true, "https", "quorla.com", badge},
          {true, "https", "quorla.com", "{}"},
          {true, "https", "quorla.com", "not json"}}},
        {"frame\nhttp\n127.0.0.1\n[\"{}\"]", {{false, "http", "127.0.0.1", "{}"}}},
        // An empty host is the handler's to refuse; entries that are not texts are dropped.
        {"top\nabout\n\n[\"x\", 5, null]", {{true, "about", "", "x"}}},
        {"top\nhttps\nquorla.com\n[]", {}},
        {"top\nhttps\nquorla.com\n" + badge, {}},
        {"top\nhttps\nquorla.com\n[\"unterminated", {}},
        {"top\nhttps\nquorla.com", {}},
        {"main\nhttps\nquorla.com\n[\"{}\"]", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto messages = Bridge::relayedMessages(c.text);
        ASSERT_EQ(messages.size(), c.messages.size());
        for (std::size_t i = 0; i < messages.size(); ++i) {
            EXPECT_EQ(messages[i].isMainFrame, c.messages[i].isMainFrame);
            EXPECT_EQ(messages[i].originProtocol, c.messages[i].originProtocol);
            EXPECT_EQ(messages[i].originHost, c.messages[i].originHost);
            EXPECT_EQ(messages[i].body, c.messages[i].body);
        }
    }
}

TEST(LauncherBadge, NumbersAreCountsAndOtherTextIsUrgent) {
    struct Case {
        std::string text;
        LauncherBadge badge;
    };
    const Case cases[] = {
        {"", {}},
        {"5", {5, false}},
        {"0", {0, false}},
        {"120", {120, false}},
        {"-3", {std::nullopt, true}},
        {"5+", {std::nullopt, true}},
        {"new", {std::nullopt, true}},
        {" 5", {std::nullopt, true}},
        {"99999999999999999999", {std::nullopt, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LauncherBadge::fromText(c.text), c.badge);
    }
}

class BridgeHandlerTest : public test::ControllerFixture {
protected:
    void SetUp() override {
        menuBar.install(MainMenu::build());
        controller = open("https://{H}/books/1");
        windowSystem.setKeyWindow(controller->window());
    }

    void send(const std::string& body, bool mainFrame = true, std::string host = "{H}",
              std::string protocol = "https") {
        ScriptMessage message;
        message.isMainFrame = mainFrame;
        message.originProtocol = protocol;
        message.originHost = siteText(host);
        message.body = body;
        BridgeHandler::didReceive(message, *controller);
    }

    std::vector<std::string> pageMenuTitles() const {
        std::vector<std::string> titles;
        for (const auto& entry : menuBarPort.shown.items) {
            if (entry.tag == StudioMenus::pageMenuTag) {
                titles.push_back(entry.title);
            }
        }
        return titles;
    }

    std::unique_ptr<StudioWindowController> controller;
};

TEST_F(BridgeHandlerTest, HearsOnlyTheTopFrameOfTheSite) {
    const std::string badge = R"({"type":"setBadge","payload":{"text":"5"}})";
    struct Case {
        const char* name;
        bool mainFrame;
        const char* protocol;
        const char* host;
        bool heard;
    };
    const std::string inAppHost = Site::inAppHosts().front();
    const Case cases[] = {
        {"the site", true, "https", "{H}", true},
        {"its www host", true, "https", "www.{H}", true},
        {"plain http of the site", true, "http", "{H}", true},
        {"a frame of the site", false, "https", "{H}", false},
        {"an in-app host", true, "https", inAppHost.c_str(), false},
        {"another site", true, "https", "example.com", false},
        {"an opaque origin", true, "about", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        desktop.badges.clear();
        send(badge, c.mainFrame, c.host, c.protocol);
        EXPECT_EQ(desktop.badges.size(), c.heard ? 1u : 0u);
    }
}

TEST_F(BridgeHandlerTest, DispatchesEachTypeWithItsFieldsOrTheirDefaults) {
    struct Case {
        const char* body;
        std::function<void(BridgeHandlerTest&)> check;
    };
    auto badgeIs = [](std::optional<LauncherBadge> badge) {
        return [badge](BridgeHandlerTest& t) {
            if (badge) {
                ASSERT_EQ(t.desktop.badges.size(), 1u);
                EXPECT_EQ(t.desktop.badges.back(), *badge);
            } else {
                EXPECT_TRUE(t.desktop.badges.empty());
            }
        };
    };
    auto nothingHappened = [](BridgeHandlerTest& t) {
        EXPECT_TRUE(t.desktop.badges.empty());
        EXPECT_TRUE(t.notifications.sent.empty());
        EXPECT_TRUE(t.desktop.opened.empty());
        EXPECT_TRUE(t.log.lines.empty());
        EXPECT_TRUE(t.window->calls().empty());
    };
    const Case cases[] = {
        {R"({"type":"setBadge","payload":{"text":"5"}})", badgeIs(LauncherBadge{5, false})},
        {R"({"type":"setBadge"})", badgeIs(LauncherBadge{})},
        {R"({"type":"setBadge","payload":{"text":7}})", badgeIs(LauncherBadge{})},
        {R"({"type":"setBadge","payload":"5"})", badgeIs(LauncherBadge{})},
        {R"("a string")", nothingHappened},
        {R"({"payload":{}})", nothingHappened},
        {R"({"type":3})", nothingHappened},
        {R"(not json)", nothingHappened},
        {R"({"type":"Notify"})",
         [](BridgeHandlerTest& t) {
             EXPECT_EQ(t.log.lines,
                       std::vector<std::string>{"Quorla bridge: unknown message Notify"});
             EXPECT_TRUE(t.notifications.sent.empty());
         }},
        {R"({"type":"%s%n"})",
         [](BridgeHandlerTest& t) {
             EXPECT_EQ(t.log.lines,
                       std::vector<std::string>{"Quorla bridge: unknown message %s%n"});
         }},
        {R"({"type":"setTitlebar","payload":{"integrated":true}})",
         [](BridgeHandlerTest& t) {
             EXPECT_EQ(t.window->calls(), std::vector<std::string>{"integrate"});
         }},
        {R"({"type":"setTitlebar","payload":{"integrated":"yes"}})",
         [](BridgeHandlerTest& t) { EXPECT_TRUE(t.window->calls().empty()); }},
        {R"({"type":"openExternal","payload":{"url":"https://example.com/a"}})",
         [](BridgeHandlerTest& t) {
             EXPECT_EQ(t.desktop.opened, std::vector<std::string>{"https://example.com/a"});
         }},
        {R"({"type":"openExternal","payload":{"url":"http://example.com/"}})",
         [](BridgeHandlerTest& t) { EXPECT_EQ(t.desktop.opened.size(), 1u); }},
        {R"({"type":"openExternal","payload":{"url":"HTTPS://example.com/"}})", nothingHappened},
        {R"({"type":"openExternal","payload":{"url":"mailto:a@example.com"}})", nothingHappened},
        {R"x({"type":"openExternal","payload":{"url":"javascript:alert(1)"}})x", nothingHappened},
        {R"({"type":"openExternal","payload":{"url":"/books"}})", nothingHappened},
        {R"({"type":"openExternal","payload":{"url":""}})", nothingHappened},
        {R"({"type":"openExternal"})", nothingHappened},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        desktop.badges.clear();
        desktop.opened.clear();
        notifications.sent.clear();
        log.lines.clear();
        auto fresh = open("https://{H}/books/1");
        controller.swap(fresh);
        windowSystem.setKeyWindow(controller->window());
        desktop.badges.clear();  // the first page's own commit
        send(c.body);
        c.check(*this);
    }
}

TEST_F(BridgeHandlerTest, NotifyPassesItsFieldsOn) {
    windowSystem.setKeyWindow(nullptr);  // the user is elsewhere
    struct Case {
        const char* body;
        std::string title;
        std::string body_;
        std::optional<std::string> path;
    };
    const Case cases[] = {
        {R"({"type":"notify","payload":{"title":"T","body":"B","path":"/books/42"}})", "T", "B",
         "/books/42"},
        {R"({"type":"notify","payload":null})", "", "", std::nullopt},
        {R"({"type":"notify","payload":{"title":1,"body":true,"path":3}})", "", "", std::nullopt},
        {R"({"type":"notify","payload":{"path":"//elsewhere"}})", "", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        notifications.sent.clear();
        send(c.body);
        ASSERT_EQ(notifications.sent.size(), 1u);
        const auto& sent = notifications.sent.front();
        EXPECT_EQ(sent.title, c.title);
        EXPECT_EQ(sent.body, c.body_);
        EXPECT_EQ(sent.userInfo.at("window"), controller->id());
        EXPECT_EQ(
            sent.userInfo.count("path") ? std::optional(sent.userInfo.at("path")) : std::nullopt,
            c.path);
    }
}

TEST_F(BridgeHandlerTest, SetMenuAndSetUndoReachTheMenuBar) {
    send(
        R"({"type":"setMenu","payload":{"menus":[{"title":"Book","items":[{"id":"a","label":"A"}]}]}})");
    EXPECT_EQ(pageMenuTitles(), std::vector<std::string>{"Book"});
    send(R"({"type":"setMenu","payload":{"menus":[{"title":"Good","items":[]},{"title":"Bad"}]}})");
    EXPECT_EQ(pageMenuTitles(), std::vector<std::string>{"Book"}) << "a bad menu changes nothing";
    send(R"({"type":"setMenu","payload":{}})");
    send(R"({"type":"setMenu","payload":{"menus":"Book"}})");
    EXPECT_EQ(pageMenuTitles(), std::vector<std::string>{"Book"});
    send(R"({"type":"setMenu","payload":{"menus":[]}})");
    EXPECT_TRUE(pageMenuTitles().empty()) << "an empty list removes them";

    send(R"({"type":"setUndo","payload":{"undo":"Typing","redo":5}})");
    const auto edit = std::find_if(menuBarPort.shown.items.begin(), menuBarPort.shown.items.end(),
                                   [](const auto& e) { return e.title == "Edit"; });
    ASSERT_NE(edit, menuBarPort.shown.items.end());
    EXPECT_EQ(edit->submenu->items[0].title, "Undo Typing");
    EXPECT_EQ(edit->submenu->items[1].title, "Redo");
    send(R"({"type":"setUndo","payload":{}})");
    const auto after = std::find_if(menuBarPort.shown.items.begin(), menuBarPort.shown.items.end(),
                                    [](const auto& e) { return e.title == "Edit"; });
    EXPECT_EQ(after->submenu->items[0].title, "Undo");
    EXPECT_EQ(after->submenu->items[0].command, MenuCommand::undo);
}

TEST_F(BridgeHandlerTest, DragAndDoubleClickActOnTheWindow) {
    send(R"({"type":"startWindowDrag","payload":null})");
    EXPECT_EQ(window->moves, 0) << "the button was already released";
    webView->primaryButtonDown = true;
    send(R"({"type":"startWindowDrag"})");
    EXPECT_EQ(window->moves, 1);

    struct Case {
        std::string preference;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"minimize", {"minimize"}},
        {"none", {}},
        {"toggle-maximize", {"toggleMaximized"}},
        {"Minimize", {"toggleMaximized"}},
        {"menu", {"toggleMaximized"}},
        {"", {"toggleMaximized"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preference);
        auto fresh = open("https://{H}/books/1");
        desktop.doubleClickAction = c.preference;
        ScriptMessage message{true, "https", siteText("{H}"), R"({"type":"titleBarDoubleClick"})"};
        BridgeHandler::didReceive(message, *fresh);
        EXPECT_EQ(window->calls(), c.calls);
    }
}

TEST(ContextMenu, LosesTheItemsThatWouldBreakTheWindow) {
    using Entries = std::vector<ContextMenuEntry>;
    const ContextMenuEntry sep{"", true};
    struct Case {
        const char* name;
        Entries entries;
        std::vector<size_t> kept;
    };
    const Case cases[] = {
        {"navigation only",
         {{"WKMenuItemIdentifierGoBack"},
          {"WKMenuItemIdentifierGoForward"},
          {"WKMenuItemIdentifierReload"},
          sep,
          {"WKMenuItemIdentifierInspectElement"}},
         {4}},
        {"a link",
         {{"WKMenuItemIdentifierOpenLink"},
          {"WKMenuItemIdentifierOpenLinkInNewWindow"},
          {"WKMenuItemIdentifierDownloadLinkedFile"},
          {"WKMenuItemIdentifierCopyLink"}},
         {1, 3}},
        {"doubled separators", {{"Copy"}, sep, sep, {"Paste"}}, {0, 1, 3}},
        {"a separator left at the end", {{"Copy"}, sep, {"WKMenuItemIdentifierStop"}}, {0}},
        {"everything dropped",
         {{"WKMenuItemIdentifierOpenImageInNewWindow"},
          sep,
          {"WKMenuItemIdentifierOpenFrameInNewWindow"},
          {"WKMenuItemIdentifierOpenMediaInNewWindow"}},
         {}},
        {"separators only", {sep, sep}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StudioWebView::trimContextMenu(c.entries), c.kept);
    }
}

}  // namespace
}  // namespace quorla
