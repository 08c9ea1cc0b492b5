/*
 * Follows a page's call from the relayed text to its effect. The text is split into messages that
 * name their sender, a message body is parsed under a nesting bound, and the handler then acts on
 * the fake desktop, window, menu bar or notifications. The handler tests share a fixture whose
 * `send` wraps a body as the relay would and delivers it to the open window. The fakes go on
 * recording for a whole test, so table-driven cases clear the records or open a new window between
 * turns. Badge texts and context menu trimming are checked by direct calls.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ControllerFixture.h"
#include "core/Bridge.h"
#include "core/BridgeHandler.h"
#include "core/BridgeJson.h"
#include "core/MainMenu.h"
#include "values/LauncherBadge.h"

namespace quorla {
namespace {

using test::siteText;

// A message nested `levels` deep inside a badge call's payload, as a page can dispatch it.
std::string nestedBadgeCall(int levels) {
    // The message object and its payload add two levels around the arrays, so `maxDepth - 2`
    // arrays just reach the bound and `maxDepth` arrays pass it by two.
    return R"({"type":"setBadge","payload":{"x":)" + std::string(levels, '[') +
           std::string(levels, ']') + "}}";
}

// Page menus whose items hold items `levels` deep: the deepest the menus allow is 32.
std::string nestedMenuCall(int levels) {
    // Built from the inside out: the empty list is the deepest level and each turn wraps it in one
    // more item. For `levels` 3 the loop adds L2 and then L1, which leaves L1 outermost and three
    // item lists nested. In brackets, 32 levels come to 4 around the lists, 32 lists and 31 items,
    // 67 deep, so `BridgeJson::maxDepth` cannot go below that without refusing menus that are
    // allowed.
    std::string items = "[]";
    for (int level = 1; level < levels; ++level) {
        items = R"([{"label":"L)" + std::to_string(levels - level) + R"(","items":)" + items + "}]";
    }
    return R"({"type":"setMenu","payload":{"menus":[{"title":"Deep","items":)" + items + "}]}}";
}

TEST(Bridge, ABuildWithoutAVersionIsDev) {
    EXPECT_EQ(Bridge::appVersion(""), "dev");
    EXPECT_EQ(Bridge::appVersion("1.2.0"), "1.2.0");
}

TEST(Bridge, JsonStringIsALiteralOfExactlyTheText) {
    struct Case {
        std::string text;
        std::string literal;
    };
    // The slash comes out as `\/`, which JSON reads as a plain slash, so a text holding
    // `</script>` cannot close a script element around the literal. Characters beyond ASCII stay
    // as they are.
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
    // In this raw string `\n` is a backslash and an n, a JSON escape. The body must come back
    // character for character, with that escape still unread.
    const std::string badge = R"({"type":"setBadge","payload":{"text":"a\nb"}})";
    // The entries are texts that the relay step does not parse, so "{}" and "not json" come
    // through like a real call; judging them is left to the handler.
    const std::string batch = nlohmann::json::array({badge, "{}", "not json"}).dump();
    // A relayed text has three parts parted by newlines: "top" or "frame", the origin, and a JSON
    // array of texts. Another first word, a missing part or a third part that is no array yields
    // no messages at all, whereas an origin that cannot be read merely leaves the sender empty.
    const Case cases[] = {
        {"top\nhttps://quorla.com\n" + batch,
         {{true, "https", "quorla.com", badge},
          {true, "https", "quorla.com", "{}"},
          {true, "https", "quorla.com", "not json"}}},
        // The port is not part of the sender; an IPv6 host loses its brackets, as in a URL's host.
        {"frame\nhttp://127.0.0.1:8080\n[\"{}\"]", {{false, "http", "127.0.0.1", "{}"}}},
        {"top\nhttp://[::1]:8080\n[\"{}\"]", {{true, "http", "::1", "{}"}}},
        // An opaque origin, or anything that is no origin, names no sender: the handler's to
        // refuse. Entries that are not texts are dropped.
        {"top\nnull\n[\"x\", 5, null]", {{true, "", "", "x"}}},
        {"top\nhttps://quorla.com/books\n[\"x\"]", {{true, "", "", "x"}}},
        {"top\nblob:https://quorla.com/0f3c\n[\"x\"]", {{true, "", "", "x"}}},
        {"top\nhttps\nquorla.com\n[\"x\"]", {}},
        {"top\nhttps://quorla.com\n[]", {}},
        {"top\nhttps://quorla.com\n" + badge, {}},
        {"top\nhttps://quorla.com\n[\"unterminated", {}},
        {"top\nhttps://quorla.com", {}},
        {"main\nhttps://quorla.com\n[\"{}\"]", {}},
        {"", {}},
        // Half an emoji in a call's text that the page itself passed on unencoded: the batch
        // keeps every call, the broken character replaced.
        {"top\nhttps://quorla.com\n[\"Done \\ud83c\", \"{}\"]",
         {{true, "https", "quorla.com", "Done \uFFFD"}, {true, "https", "quorla.com", "{}"}}},
        // A batch nested beyond reason is dropped whole, before it is parsed.
        {"top\nhttps://quorla.com\n" + std::string(200000, '[') + std::string(200000, ']'), {}},
    };
    for (const auto& c : cases) {
        // Cut short because the last case holds 400,000 brackets, which would swamp a failure
        // report.
        SCOPED_TRACE(c.text.substr(0, 80));
        const auto messages = Bridge::relayedMessages(c.text);
        // Must stop the test on a mismatch, since the loop below uses the same index for both
        // lists.
        ASSERT_EQ(messages.size(), c.messages.size());
        for (std::size_t i = 0; i < messages.size(); ++i) {
            EXPECT_EQ(messages[i].isMainFrame, c.messages[i].isMainFrame);
            EXPECT_EQ(messages[i].originProtocol, c.messages[i].originProtocol);
            EXPECT_EQ(messages[i].originHost, c.messages[i].originHost);
            EXPECT_EQ(messages[i].body, c.messages[i].body);
        }
    }
}

TEST(BridgeJson, NestingIsBoundedBeforeAnythingRecurses) {
    const auto nested = [](int levels) {
        return std::string(levels, '[') + std::string(levels, ']');
    };
    struct Case {
        const char* name;
        std::string text;
        bool parses;
    };
    // The cases are built from the bound itself, so they keep testing its edge when it is changed.
    const int limit = BridgeJson::maxDepth;
    // Depth counts the brackets open at one time, arrays and objects alike. One object around
    // `limit - 1` arrays just fits, and two such siblings inside one array still reach no more
    // than `limit`. Brackets within a string do not count, so the scan has to know where strings
    // end: in `"\\"` the second quote closes the string, and the arrays after it count on top of
    // the one still open.
    const Case cases[] = {
        {"at the limit", nested(limit), true},
        {"one past it", nested(limit + 1), false},
        {"objects count too", R"({"a":)" + nested(limit - 1) + "}", true},
        {"objects past it", R"({"a":)" + nested(limit) + "}", false},
        {"the crash message", nestedBadgeCall(200000), false},
        {"a deep message that still fits", nestedBadgeCall(limit - 2), true},
        {"the deepest page menus", nestedMenuCall(32), true},
        {"brackets inside a string", "[\"" + std::string(500, '[') + "\"]", true},
        {"an escaped quote keeps the string open", R"(["\")" + std::string(500, '{') + "\"]", true},
        {"an escaped backslash closes it", R"([["\\"],)" + nested(limit) + "]", false},
        {"closing first", "][", false},
        {"siblings do not add up", "[" + nested(limit - 1) + "," + nested(limit - 1) + "]", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A refusal shows as a discarded value, not as an exception, whether the text is too deep
        // or not valid JSON.
        EXPECT_EQ(!BridgeJson::parse(c.text).is_discarded(), c.parses);
    }
}

TEST(BridgeJson, HalfASurrogatePairBecomesTheReplacementCharacter) {
    struct Case {
        const char* name;
        const char* json;
        std::optional<std::string> text;
    };
    const std::string r = "\uFFFD";
    const Case cases[] = {
        {"a lone high half", R"("Done \ud83c")", "Done " + r},
        {"a lone low half", R"("\udf89 done")", r + " done"},
        {"the pair reversed", R"("\udf89\ud83c")", r + r},
        {"a good pair is kept", R"("\ud83c\udf89")", "\U0001F389"},
        {"upper-case hex", R"("\uD83C\uDF89 \uD83C")", "\U0001F389 " + r},
        {"a high half before a good pair", R"("\ud83c\ud83c\udf89")", r + "\U0001F389"},
        {"a high half before another escape", R"("\ud83c\u0041\n")", r + "A\n"},
        {"at the very end of a string", R"("a\udbff")", "a" + r},
        {"an escaped backslash before u is no escape", R"("\\ud83c")", "\\ud83c"},
        {"a backslash, then a lone half", R"("\\\ud83c")", "\\" + r},
        {"other escapes pass", R"("\u00e9\"\/")", "é\"/"},
        {"a text cut inside the escape", R"("\ud83)", std::nullopt},
        {"a cut pair", R"("\ud83c\udf8)", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto value = BridgeJson::parse(c.json);
        if (c.text) {
            // Stops here on another type, because `get` would throw on it.
            ASSERT_TRUE(value.is_string());
            EXPECT_EQ(value.get<std::string>(), *c.text);
        } else {
            EXPECT_TRUE(value.is_discarded());
        }
    }
    // Keys are strings too, and every string of a message is mended.
    const auto message =
        BridgeJson::parse(R"({"type":"notify","payload":{"title\ud83c":"x\udf89","body":"ok"}})");
    ASSERT_TRUE(message.is_object());
    EXPECT_EQ(message["payload"], (nlohmann::json{{"title" + r, "x" + r}, {"body", "ok"}}));
}

TEST(LauncherBadge, NumbersAreCountsAndOtherTextIsUrgent) {
    struct Case {
        std::string text;
        LauncherBadge badge;
    };
    // A text made up of digits gives a count, and "0" stays a count of zero, unlike the empty
    // text, which gives an empty badge. A sign, a space or a plus makes the text urgent instead.
    // So does the twenty-digit number: it is above the largest 64-bit value, about 1.8e19, and
    // must not wrap round to some smaller count.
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
        // Makes this the window the user is in; the notification test takes that away again.
        windowSystem.setKeyWindow(controller->window());
    }

    // As the relay posts it: the sender, then the call in a batch of its own.
    void send(const std::string& body, bool mainFrame = true, std::string origin = "https://{H}") {
        // Builds the same three parts the relay posts, with `{H}` in the origin replaced by the
        // site's host, so the splitting code is exercised along with the handler.
        const std::string relayed = std::string(mainFrame ? "top" : "frame") + "\n" +
                                    siteText(origin) + "\n" + nlohmann::json::array({body}).dump();
        const auto messages = Bridge::relayedMessages(relayed);
        // Guards `front()` on an empty list. A failure here leaves just this helper: it is
        // recorded, but the calling test runs on.
        ASSERT_EQ(messages.size(), 1u);
        BridgeHandler::didReceive(messages.front(), controller->bridgeTarget());
    }

    std::vector<std::string> pageMenuTitles() const {
        std::vector<std::string> titles;
        for (const auto& entry : menuBarPort.shown.items) {
            // The tag tells a page's menus from the application's own, such as Edit, which stay in
            // the bar throughout.
            if (entry.tag == StudioMenus::pageMenuTag) {
                titles.push_back(entry.title);
            }
        }
        return titles;
    }

    // The window that `send` delivers to; a test that wants a new one swaps it in here.
    std::unique_ptr<StudioWindowController> controller;
};

TEST_F(BridgeHandlerTest, HearsOnlyTheTopFrameOfTheSite) {
    const std::string badge = R"({"type":"setBadge","payload":{"text":"5"}})";
    struct Case {
        const char* name;
        bool mainFrame;
        std::string origin;
        bool heard;
    };
    const Case cases[] = {
        {"the site", true, "https://{H}", true},
        {"its www host", true, "https://www.{H}", true},
        {"plain http of the site, on a port", true, "http://{H}:8080", true},
        {"a frame of the site", false, "https://{H}", false},
        {"an in-app host", true, "https://" + Site::inAppHosts().front(), false},
        {"another site", true, "https://example.com", false},
        {"another site named like it", true, "https://{H}.example.com", false},
        // A sandboxed page of the site, or a data: document.
        {"an opaque origin", true, "null", false},
        {"no origin at all", true, "", false},
        {"an address instead of an origin", true, "https://{H}/books", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The desktop is shared by all cases, so a badge left from the turn before would count as
        // this one's.
        desktop.badges.clear();
        send(badge, c.mainFrame, c.origin);
        EXPECT_EQ(desktop.badges.size(), c.heard ? 1u : 0u);
    }
    // The rule reads the message's origin, whichever way it was made.
    desktop.badges.clear();
    // Goes round the relayed text, which gives a sender both parts or neither, to show that a host
    // without a protocol, or a protocol without a host, is not enough.
    BridgeHandler::didReceive({true, "https", "", badge}, controller->bridgeTarget());
    BridgeHandler::didReceive({true, "", siteText("{H}"), badge}, controller->bridgeTarget());
    EXPECT_TRUE(desktop.badges.empty());
}

TEST_F(BridgeHandlerTest, NoMessageDepthCrashesOrSilencesTheNextCall) {
    struct Case {
        const char* name;
        std::string body;
        bool menusShown;
    };
    const Case cases[] = {
        {"nested 200,000 levels", nestedBadgeCall(200000), false},
        {"nested just past the limit", nestedBadgeCall(BridgeJson::maxDepth), false},
        {"menus at their deepest", nestedMenuCall(32), true},
        {"menus one level deeper", nestedMenuCall(33), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the menus of the case before, so the count below speaks for this body alone.
        send(R"({"type":"setMenu","payload":{"menus":[]}})");
        desktop.badges.clear();
        send(c.body);
        EXPECT_TRUE(desktop.badges.empty());
        EXPECT_EQ(pageMenuTitles().size(), c.menusShown ? 1u : 0u);
        // An ordinary call after the odd one proves that the handler still listens.
        send(R"({"type":"setBadge","payload":{"text":"3"}})");
        ASSERT_EQ(desktop.badges.size(), 1u);
        EXPECT_EQ(desktop.badges.front(), (LauncherBadge{3, false}));
    }
}

TEST_F(BridgeHandlerTest, DispatchesEachTypeWithItsFieldsOrTheirDefaults) {
    struct Case {
        const char* body;
        std::function<void(BridgeHandlerTest&)> check;
    };
    // Expects exactly one badge call, so `LauncherBadge{}` means the badge was set to empty, which
    // differs from no call at all. The badge is captured by value because the returned check runs
    // long after this parameter is gone.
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
    // A known type with a missing or mistyped field still acts, using the default: `"text":7` sets
    // an empty badge. A body that is no object, or has no text as its type, is dropped without a
    // log line, while an unknown type is logged. Types are matched by case, hence "Notify" is
    // unknown. For `openExternal` http and https addresses pass; mail, script, relative and empty
    // ones do not.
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
             // The page chooses this text, so the log must take it as plain characters and not as
             // a format.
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
        // The scheme is case-insensitive; the address goes on as the page wrote it.
        {R"({"type":"openExternal","payload":{"url":"HTTPS://example.com/"}})",
         [](BridgeHandlerTest& t) {
             EXPECT_EQ(t.desktop.opened, std::vector<std::string>{"HTTPS://example.com/"});
         }},
        {R"({"type":"openExternal","payload":{"url":"Mailto:a@example.com"}})", nothingHappened},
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
        // A new window starts with no recorded calls, so a title bar change from an earlier case
        // cannot be mistaken for this one's.
        auto fresh = open("https://{H}/books/1");
        // After the swap `fresh` holds the previous controller, which is destroyed at the end of
        // the turn, once the new one has taken its place.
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
    // A notification goes out even when its fields are missing or of the wrong type; they become
    // empty texts. A path has to be a text, and "//elsewhere" is dropped because in a URL two
    // leading slashes name another host.
    const Case cases[] = {
        {R"({"type":"notify","payload":{"title":"T","body":"B","path":"/books/42"}})", "T", "B",
         "/books/42"},
        {R"({"type":"notify","payload":null})", "", "", std::nullopt},
        {R"({"type":"notify","payload":{"title":1,"body":true,"path":3}})", "", "", std::nullopt},
        {R"({"type":"notify","payload":{"path":"//elsewhere"}})", "", "", std::nullopt},
        // "Done 🎉".slice(0, 6), as JSON.stringify writes it: the notification still goes out.
        {R"({"type":"notify","payload":{"title":"Done \ud83c","body":"\udf89 ok","path":null}})",
         "Done \uFFFD", "\uFFFD ok", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        notifications.sent.clear();
        send(c.body);
        ASSERT_EQ(notifications.sent.size(), 1u);
        const auto& sent = notifications.sent.front();
        EXPECT_EQ(sent.title, c.title);
        EXPECT_EQ(sent.body, c.body_);
        // Ties the notification to the window whose page sent it.
        EXPECT_EQ(sent.userInfo.at("window"), controller->id());
        // A dropped path must be absent, not empty; the key is looked for first because `at`
        // throws when it is missing.
        EXPECT_EQ(
            sent.userInfo.count("path") ? std::optional(sent.userInfo.at("path")) : std::nullopt,
            c.path);
    }
}

TEST_F(BridgeHandlerTest, SetMenuAndSetUndoReachTheMenuBar) {
    send(
        R"({"type":"setMenu","payload":{"menus":[{"title":"Book","items":[{"id":"a","label":"A"}]}]}})");
    EXPECT_EQ(pageMenuTitles(), std::vector<std::string>{"Book"});
    // The second menu has no items, and that refuses the whole list: "Good" must not appear
    // either.
    send(R"({"type":"setMenu","payload":{"menus":[{"title":"Good","items":[]},{"title":"Bad"}]}})");
    EXPECT_EQ(pageMenuTitles(), std::vector<std::string>{"Book"}) << "a bad menu changes nothing";
    // A missing list or one of the wrong type is not an empty list, so the menus in place stay.
    send(R"({"type":"setMenu","payload":{}})");
    send(R"({"type":"setMenu","payload":{"menus":"Book"}})");
    EXPECT_EQ(pageMenuTitles(), std::vector<std::string>{"Book"});
    send(R"({"type":"setMenu","payload":{"menus":[]}})");
    EXPECT_TRUE(pageMenuTitles().empty()) << "an empty list removes them";

    // The redo value is no text, so its item falls back to the plain title while undo gets the
    // name of the action.
    send(R"({"type":"setUndo","payload":{"undo":"Typing","redo":5}})");
    const auto edit = std::find_if(menuBarPort.shown.items.begin(), menuBarPort.shown.items.end(),
                                   [](const auto& e) { return e.title == "Edit"; });
    ASSERT_NE(edit, menuBarPort.shown.items.end());
    EXPECT_EQ(edit->submenu->items[0].title, "Undo Typing");
    EXPECT_EQ(edit->submenu->items[1].title, "Redo");
    send(R"({"type":"setUndo","payload":{}})");
    // Looked up again because the call may have rebuilt the shown items, which would leave `edit`
    // pointing at nothing.
    const auto after = std::find_if(menuBarPort.shown.items.begin(), menuBarPort.shown.items.end(),
                                    [](const auto& e) { return e.title == "Edit"; });
    // Without a name the title is plain again, and the item must still carry the undo command.
    EXPECT_EQ(after->submenu->items[0].title, "Undo");
    EXPECT_EQ(after->submenu->items[0].command, MenuCommand::undo);
}

TEST_F(BridgeHandlerTest, DragAndDoubleClickActOnTheWindow) {
    send(R"({"type":"startWindowDrag","payload":null})");
    EXPECT_EQ(window->moves, 0) << "the button was already released";
    // A drag can start just while the primary button is held, so the same call now moves the
    // window; leaving the payload out makes no difference.
    webView->primaryButtonDown = true;
    send(R"({"type":"startWindowDrag"})");
    EXPECT_EQ(window->moves, 1);

    struct Case {
        std::string preference;
        std::vector<std::string> calls;
    };
    // Just the exact texts "minimize" and "none" stand apart. Other settings, be they unknown,
    // empty or in another case, fall back to toggling the maximised state.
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
        // `window` follows the window opened last, so its list of calls starts empty in each turn.
        // The preference is set after opening and still takes effect, which shows that it is read
        // when the double click arrives.
        auto fresh = open("https://{H}/books/1");
        desktop.doubleClickAction = c.preference;
        // Made by hand because `send` would deliver to `controller` and not to this turn's window.
        ScriptMessage message{true, "https", siteText("{H}"), R"({"type":"titleBarDoubleClick"})"};
        BridgeHandler::didReceive(message, fresh->bridgeTarget());
        EXPECT_EQ(window->calls(), c.calls);
    }
}

TEST(ContextMenu, LosesTheItemsThatWouldBreakTheWindow) {
    using Entries = std::vector<ContextMenuEntry>;
    // The second field marks a separator; the entries that leave it out are ordinary items.
    const ContextMenuEntry sep{"", true};
    struct Case {
        const char* name;
        Entries entries;
        // Indexes into `entries`, in order, of what stays in the menu.
        std::vector<size_t> kept;
    };
    // Separators are judged after the items are dropped. In the first case entries 0 to 2 go,
    // which would leave the separator at 3 leading the menu, so it goes too and 4 alone remains.
    // Of two in a row the first stays, and one with nothing after it is removed. For a link,
    // opening in place and downloading go, while opening in a new window and copying stay.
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
