// The bridge's scripts run in the engine's own JavaScript interpreter against a small
// stand-in for the page's window and document, so what is checked is what a page sees
// and what reaches the handler, not the scripts' text.
#include <gtest/gtest.h>
#include <jsc/jsc.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/Bridge.h"
#include "core/BridgeJson.h"

namespace quorla {
namespace {

// Just enough of a page for the scripts: one document whose listeners see dispatched
// events, a handler that records what is posted, and microtasks that run when the test
// says the page's task has ended.
constexpr const char* pagePrelude = R"JS(
var window = globalThis;
var self = window;
window.top = window;
// The document's address and its security origin, which differ for sandboxed and blob: documents.
var location = { protocol: "https:", hostname: "quorla.com" };
window.origin = "https://quorla.com";
var listeners = {};
var document = { addEventListener(type, listener) { (listeners[type] ??= []).push(listener); } };
class EventTarget { dispatchEvent(event) { (listeners[event.type] ?? []).forEach((l) => l(event)); return true; } }
class CustomEvent { constructor(type, init) { this.type = type; this.detail = init?.detail; } }
var dispatched = [];
document.addEventListener("quorla-native-message", (event) => dispatched.push(event.detail));
var posted = [];
window.webkit = { messageHandlers: { quorla: { postMessage(text) { posted.push(text); } } } };
var microtasks = [];
function queueMicrotask(task) { microtasks.push(task); }
function endTask() { while (microtasks.length) microtasks.shift()(); }
)JS";

class Page {
public:
    Page() : context_(jsc_context_new()) { run(pagePrelude); }
    ~Page() { g_object_unref(context_); }
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    // The script's value as JSON text ("undefined" when it has none); a script that throws
    // fails the test.
    std::string run(const std::string& script) {
        JSCValue* value = jsc_context_evaluate(context_, script.c_str(), -1);
        if (JSCException* exception = jsc_context_get_exception(context_)) {
            ADD_FAILURE() << "script threw: " << jsc_exception_get_message(exception) << "\n"
                          << script;
            jsc_context_clear_exception(context_);
        }
        std::string result = "undefined";
        if (!jsc_value_is_undefined(value)) {
            char* json = jsc_value_to_json(value, 0);
            result = json ? json : "undefined";
            g_free(json);
        }
        g_object_unref(value);
        return result;
    }
    nlohmann::json json(const std::string& script) { return nlohmann::json::parse(run(script)); }

private:
    JSCContext* context_;
};

TEST(BridgeScript, DefinesOneFrozenObjectThatDescribesTheDesktop) {
    Page page;
    page.run(Bridge::pageScript("dev"));
    EXPECT_EQ(page.json("window.quorlaNative.platform"), "linux");
    EXPECT_EQ(page.json("window.quorlaNative.version"), Bridge::version);
    EXPECT_EQ(page.json("window.quorlaNative.appVersion"), "dev");
    EXPECT_EQ(page.json("Object.isFrozen(window.quorlaNative)"), true);
    EXPECT_EQ(page.json("Object.keys(window.quorlaNative).sort()"),
              nlohmann::json({"appVersion", "notify", "openExternal", "platform", "setBadge",
                              "setMenu", "setTitlebar", "setUndo", "startWindowDrag",
                              "titleBarDoubleClick", "version"}));
    // A page cannot swap a function for its own, and a second injection keeps the object.
    page.run("window.quorlaNative.setBadge = () => 'mine'; var first = window.quorlaNative;");
    page.run(Bridge::pageScript("other"));
    EXPECT_EQ(page.json("window.quorlaNative === first"), true);
    EXPECT_EQ(page.json("window.quorlaNative.appVersion"), "dev");
    page.run("window.quorlaNative.setBadge('1')");
    ASSERT_EQ(page.json("dispatched.length"), 1);
    EXPECT_EQ(nlohmann::json::parse(page.json("dispatched[0]").get<std::string>())["type"],
              "setBadge");
}

TEST(BridgeScript, TheApplicationVersionReachesThePageAsWritten) {
    for (const std::string& version :
         std::vector<std::string>{"1.0\"/\\\n", "</script>", "é ✓", Bridge::appVersion()}) {
        SCOPED_TRACE(version);
        Page page;
        page.run(Bridge::pageScript(version));
        EXPECT_EQ(page.json("window.quorlaNative.appVersion"), version);
    }
    Page page;
    page.run(Bridge::pageScript());
    EXPECT_EQ(page.json("window.quorlaNative.appVersion"), Bridge::appVersion());
}

TEST(BridgeScript, EachCallBecomesOneMessageWithItsArgumentsNormalised) {
    struct Case {
        std::string call;
        nlohmann::json message;
    };
    using nlohmann::json;
    const json none = nullptr;
    const Case cases[] = {
        {"notify('Saved', 'Chapter 2', '/books/1')",
         {{"type", "notify"},
          {"payload", {{"title", "Saved"}, {"body", "Chapter 2"}, {"path", "/books/1"}}}}},
        {"notify()",
         {{"type", "notify"}, {"payload", {{"title", ""}, {"body", ""}, {"path", none}}}}},
        {"notify(1, null, 5)",
         {{"type", "notify"}, {"payload", {{"title", "1"}, {"body", ""}, {"path", none}}}}},
        {"setBadge(3)", {{"type", "setBadge"}, {"payload", {{"text", "3"}}}}},
        {"setBadge(null)", {{"type", "setBadge"}, {"payload", {{"text", ""}}}}},
        {"setBadge()", {{"type", "setBadge"}, {"payload", {{"text", ""}}}}},
        {"setMenu('x')", {{"type", "setMenu"}, {"payload", {{"menus", json::array()}}}}},
        {"setMenu([{ title: 'Book' }])",
         {{"type", "setMenu"}, {"payload", {{"menus", {{{"title", "Book"}}}}}}}},
        {"openExternal('https://example.com/')",
         {{"type", "openExternal"}, {"payload", {{"url", "https://example.com/"}}}}},
        {"openExternal()", {{"type", "openExternal"}, {"payload", {{"url", ""}}}}},
        {"setUndo({ undo: 'Typing', redo: 3 })",
         {{"type", "setUndo"}, {"payload", {{"undo", "Typing"}, {"redo", none}}}}},
        {"setUndo()", {{"type", "setUndo"}, {"payload", {{"undo", none}, {"redo", none}}}}},
        {"setTitlebar('integrated')",
         {{"type", "setTitlebar"}, {"payload", {{"integrated", true}}}}},
        {"setTitlebar('standard')",
         {{"type", "setTitlebar"}, {"payload", {{"integrated", false}}}}},
        {"startWindowDrag(1, 2)", {{"type", "startWindowDrag"}, {"payload", none}}},
        {"titleBarDoubleClick()", {{"type", "titleBarDoubleClick"}, {"payload", none}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        Page page;
        page.run(Bridge::pageScript("dev"));
        // The call only goes out: the page gets nothing back.
        EXPECT_EQ(page.json("String(window.quorlaNative." + c.call + ")"), "undefined");
        const json dispatched = page.json("dispatched");
        ASSERT_EQ(dispatched.size(), 1u);
        ASSERT_TRUE(dispatched[0].is_string());
        EXPECT_EQ(json::parse(dispatched[0].get<std::string>()), c.message);
    }
}

TEST(BridgeScript, OnlyTheRelayPostsAndTheCallsOfOneTaskCrossTogetherInOrder) {
    Page page;
    page.run(Bridge::pageScript("dev"));
    page.run("window.quorlaNative.setBadge('1'); window.quorlaNative.setBadge('2'); endTask();");
    EXPECT_EQ(page.json("posted"), nlohmann::json::array());  // the page's world cannot post

    page.run(Bridge::relayScript());
    page.run(
        "window.quorlaNative.setBadge('1'); window.quorlaNative.openExternal('https://a.example/');"
        "EventTarget.prototype.dispatchEvent.call(document, new "
        "CustomEvent('quorla-native-message', { detail: 7 }));");
    EXPECT_EQ(page.json("posted.length"), 0);  // not before the task ends
    page.run("endTask(); window.quorlaNative.setBadge('3'); endTask();");
    const nlohmann::json posted = page.json("posted");
    ASSERT_EQ(posted.size(), 2u);
    const auto first = Bridge::relayedMessages(posted[0].get<std::string>());
    ASSERT_EQ(first.size(), 2u);  // the event without text is not relayed
    for (const auto& message : first) {
        EXPECT_TRUE(message.isMainFrame);
        EXPECT_EQ(message.originProtocol, "https");
        EXPECT_EQ(message.originHost, "quorla.com");
    }
    EXPECT_EQ(nlohmann::json::parse(first[0].body)["payload"]["text"], "1");
    EXPECT_EQ(nlohmann::json::parse(first[1].body)["type"], "openExternal");
    const auto second = Bridge::relayedMessages(posted[1].get<std::string>());
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(second[0].body)["payload"]["text"], "3");
}

TEST(BridgeScript, TheRelayNamesAnEmbeddedFrameAsSuch) {
    Page page;
    page.run("window.top = {}; window.origin = 'http://127.0.0.1:8080';");
    page.run(Bridge::pageScript("dev"));
    page.run(Bridge::relayScript());
    page.run("window.quorlaNative.setBadge('1'); endTask();");
    const auto messages = Bridge::relayedMessages(page.json("posted")[0].get<std::string>());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_FALSE(messages[0].isMainFrame);
    EXPECT_EQ(messages[0].originProtocol, "http");
    EXPECT_EQ(messages[0].originHost, "127.0.0.1");
}

TEST(BridgeScript, TheSenderIsTheDocumentsOriginNotItsAddress) {
    struct Case {
        const char* name;
        const char* document;
        std::string protocol;
        std::string host;
    };
    const Case cases[] = {
        {"a page of the site served sandboxed",
         "location.protocol = 'https:'; location.hostname = 'quorla.com'; window.origin = 'null';",
         "", ""},
        {"a blob: document the site made",
         "location.protocol = 'blob:'; location.hostname = ''; "
         "window.origin = 'https://quorla.com';",
         "https", "quorla.com"},
        {"a data: document",
         "location.protocol = 'data:'; location.hostname = ''; "
         "window.origin = 'null';",
         "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Page page;
        page.run(c.document);
        page.run(Bridge::pageScript("dev"));
        page.run(Bridge::relayScript());
        page.run("window.quorlaNative.setBadge('1'); endTask();");
        const auto messages = Bridge::relayedMessages(page.json("posted")[0].get<std::string>());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].originProtocol, c.protocol);
        EXPECT_EQ(messages[0].originHost, c.host);
    }
}

TEST(BridgeScript, WhatThePageWritesReachesTheCoreWholeOrNotAtAll) {
    Page page;
    page.run(Bridge::pageScript("dev"));
    page.run(Bridge::relayScript());
    // An emoji cut in half, and a payload nested far deeper than any call needs, in one task.
    page.run(R"JS(
        window.quorlaNative.notify("Done 🎉".slice(0, 6), "🎉".slice(1), "/books");
        const levels = 200000;
        EventTarget.prototype.dispatchEvent.call(document, new CustomEvent("quorla-native-message",
            { detail: '{"type":"setBadge","payload":{"x":' + '['.repeat(levels) +
                      ']'.repeat(levels) + '}}' }));
        window.quorlaNative.setBadge("2");
        endTask();)JS");
    const auto messages = Bridge::relayedMessages(page.json("posted")[0].get<std::string>());
    ASSERT_EQ(messages.size(), 3u);
    const auto notify = BridgeJson::parse(messages[0].body);
    ASSERT_TRUE(notify.is_object());
    EXPECT_EQ(notify["payload"]["title"], "Done \uFFFD");
    EXPECT_EQ(notify["payload"]["body"], "\uFFFD");
    EXPECT_TRUE(BridgeJson::parse(messages[1].body).is_discarded());
    EXPECT_EQ(BridgeJson::parse(messages[2].body)["payload"]["text"], "2");
}

}  // namespace
}  // namespace quorla
