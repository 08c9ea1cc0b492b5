// The desktop bridge from real pages: the object the page sees, which senders are
// heard, and every call reaching the desktop (notification server, launcher, menu bar,
// title bar) on a private session bus.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "MainLoop.h"
#include "NotificationServer.h"
#include "StudioHarness.h"
#include "core/Bridge.h"
#include "glib/GObjectRef.h"
#include "glib/GUniquePtr.h"
#include "gtk/GtkDesktop.h"

namespace quorla::e2e {
namespace {

// Why some tests run on X11 only: they make a window the active one, and a headless
// compositor, having no keyboard, activates none.
constexpr const char* kActivatesWindows = "a window must become the active one";

using Json = nlohmann::json;

// Listens for the launcher badge signal the application emits.
class LauncherListener {
public:
    // Subscribes on the process's shared session connection. Signals are delivered by the main
    // loop, so `updates` grows while a test waits and not during plain code.
    LauncherListener()
        : bus_(glib::GObjectRef<GDBusConnection>::adopt(
              g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr))) {
        // Sender and object path are left open, so the signal is heard whoever emits it. The
        // callback gets a bare `this`, so the listener must stay at its address until it
        // unsubscribes.
        subscription_ = g_dbus_connection_signal_subscribe(
            bus_.get(), nullptr, "com.canonical.Unity.LauncherEntry", "Update", nullptr, nullptr,
            G_DBUS_SIGNAL_FLAGS_NONE,
            [](GDBusConnection*, const char*, const char*, const char*, const char*,
               GVariant* parameters, gpointer self) {
                static_cast<LauncherListener*>(self)->updates.push_back(
                    Json::parse(toJson(parameters)));
            },
            this, nullptr);
        // The bus handles a connection's messages in order, so once a call has its answer the
        // subscription is in place and no update sent from now on can be missed.
        const glib::GUniquePtr<GVariant> id(g_dbus_connection_call_sync(
            bus_.get(), "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
            "GetId", nullptr, G_VARIANT_TYPE("(s)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr));
    }
    // Runs before `bus_` is released, so the connection is still there to unsubscribe from, and no
    // later signal reaches a destroyed listener.
    ~LauncherListener() { g_dbus_connection_signal_unsubscribe(bus_.get(), subscription_); }

    // Turns the signal's address and property map into flat JSON. A property that wasn't sent is
    // left out rather than given a default, so a test can tell missing from false.
    static std::string toJson(GVariant* parameters) {
        const char* uri = nullptr;
        GVariant* received = nullptr;
        // "&s" borrows the string from `parameters`, while "@a{sv}" hands back a new reference to
        // the map, which `owned` releases.
        g_variant_get(parameters, "(&s@a{sv})", &uri, &received);
        const glib::GUniquePtr<GVariant> owned(received);
        GVariant* properties = owned.get();
        Json update{{"uri", uri}};
        gint64 count = 0;
        gboolean flag = FALSE;
        // The lookup also checks the type: a count sent as anything but a 64-bit integer is
        // treated as missing.
        if (g_variant_lookup(properties, "count", "x", &count)) {
            update["count"] = count;
        }
        if (g_variant_lookup(properties, "count-visible", "b", &flag)) {
            update["count-visible"] = flag != FALSE;
        }
        if (g_variant_lookup(properties, "urgent", "b", &flag)) {
            update["urgent"] = flag != FALSE;
        }
        return update.dump();
    }

    // Searches everything heard since the listener was made, not just the latest update. An update
    // without a count reads as 0, so asking for 0 would match it too.
    bool heardCount(gint64 count) const {
        return std::any_of(updates.begin(), updates.end(), [count](const Json& update) {
            return update.value("count", 0) == count;
        });
    }
    // Returns at once if the count was heard earlier, so a test that waits for the same number
    // twice needs a new listener.
    bool waitForCount(gint64 count) {
        return waitUntil([&] { return heardCount(count); });
    }

    // In order of arrival, so the last one is what the launcher was told most recently.
    std::vector<Json> updates;

private:
    glib::GObjectRef<GDBusConnection> bus_;
    guint subscription_ = 0;
};

class BridgeTest : public testing::Test {
protected:
    void SetUp() override {
        studio.startWithoutWindows();
        page = &studio.openWindow("/books/bridge");
        ASSERT_TRUE(StudioHarness::waitForPage(*page, "/books/bridge"));
        // Every document's own beacon: they reach the site in no set order, and one still on
        // its way would later pass for a frame's reload.
        ASSERT_TRUE(waitUntil([] {
            return loadBeacons("/books/bridge") > 0 && loadBeacons(kSameSiteFrame) > 0 &&
                   loadBeacons(kOtherOriginFrame) > 0;
        })) << "the page and its frames loaded";
    }

    // The bridge page's frames, by the path their documents load from.
    static constexpr const char* kSameSiteFrame = "/books/bridge-frame";
    static constexpr const char* kOtherOriginFrame = "/bridge-frame";

    // How many documents at `path`, frames included, have sent their load beacon so far.
    static std::size_t loadBeacons(const char* path) {
        const glib::GUniquePtr<char> escaped(g_uri_escape_string(path, nullptr, FALSE));
        const std::string query = std::string("path=") + escaped.get();
        const auto beacons = StudioHarness::requestsFor("/beacon/loaded");
        return static_cast<std::size_t>(std::count_if(
            beacons.begin(), beacons.end(),
            [&](const fixture::RecordedRequest& beacon) { return beacon.query == query; }));
    }

    // The script is put between parentheses, so it must be a single expression. One that yields
    // undefined has no JSON text, and parsing the answer would throw.
    Json evaluateJson(const std::string& script) {
        return Json::parse(StudioHarness::evaluate(*page, "JSON.stringify(" + script + ")"));
    }

    // Brings another window to the front, so that what the page's window is asked to notify
    // about is shown.
    void lookElsewhere() {
        auto& other = studio.openWindow("/books");
        ASSERT_TRUE(StudioHarness::waitForPage(other, "/books"));
        // Waits for real activation, so callers must first skip where no window can become active.
        // A failed assertion leaves this helper but not the test that called it.
        ASSERT_TRUE(waitUntil([&] { return StudioHarness::window(other).isActive(); }));
        ASSERT_FALSE(StudioHarness::window(*page).isActive());
    }

    // The label of the Edit menu's first item: Undo, with the page's words when it gave some.
    std::string firstEditLabel() {
        GMenuModel* bar = gtk_application_get_menubar(studio.application().application());
        const auto titles = StudioHarness::menuTitles(bar);
        const auto edit = std::find(titles.begin(), titles.end(), "Edit");
        // With no Edit menu the result is empty, which a comparison in a test then shows as a
        // plain mismatch.
        if (edit == titles.end()) {
            return {};
        }
        // A title's position in the list serves as the item's index in the menu bar. The model
        // hands out a new reference for each link, hence the adopting.
        const auto menu = glib::GObjectRef<GMenuModel>::adopt(g_menu_model_get_item_link(
            bar, static_cast<int>(edit - titles.begin()), G_MENU_LINK_SUBMENU));
        // The Edit menu is made of sections, so its first label sits one level further down, in
        // the section linked from item 0.
        const auto section = glib::GObjectRef<GMenuModel>::adopt(
            g_menu_model_get_item_link(menu.get(), 0, G_MENU_LINK_SECTION));
        return section ? StudioHarness::menuTitles(section.get()).at(0) : std::string();
    }

    // Reads the application's menu bar, which the windows share, and not the one drawn in a
    // particular window.
    std::vector<std::string> menuBarTitles() {
        return StudioHarness::menuTitles(
            gtk_application_get_menubar(studio.application().application()));
    }

    StudioHarness studio;
    // Borrowed from the studio; not to be used once a test has closed that window.
    StudioWindowController* page = nullptr;
};

TEST_F(BridgeTest, TheTopFrameHasTheFrozenObjectAndFramesDoNot) {
    const Json report = evaluateJson("window.bridgeReport()");
    EXPECT_EQ(report["present"], true);
    EXPECT_EQ(report["platform"], "linux");
    EXPECT_EQ(report["version"], 6);
    EXPECT_EQ(report["appVersion"], Bridge::appVersion());
    EXPECT_EQ(report["frozen"], true);
    EXPECT_EQ(report["assignmentIgnored"], true);
    // JSON arrays are equal only in the same order, so the list here is alphabetical like the
    // report's. A call added to the object has to be added here as well.
    EXPECT_EQ(report["keys"], Json::array({"appVersion", "notify", "openExternal", "platform",
                                           "setBadge", "setMenu", "setTitlebar", "setUndo",
                                           "startWindowDrag", "titleBarDoubleClick", "version"}));
    EXPECT_EQ(StudioHarness::evaluate(*page, "typeof window.webkit"), "undefined")
        << "the page itself cannot reach the handler either";

    // A frame of the same origin can be reached through contentWindow, so the top page can read
    // out what the frame found for itself.
    const Json frame =
        evaluateJson("document.getElementById('same-site-frame').contentWindow.frameReport");
    EXPECT_EQ(frame["quorlaNative"], "undefined");
    EXPECT_EQ(frame["direct"], "unavailable");
}

TEST_F(BridgeTest, CallsArriveNormalisedExactlyAsTheObjectPromises) {
    // Collects the messages as the page's document sees them. The closing 1 gives the script a
    // plain value to end on.
    StudioHarness::evaluate(*page, R"JS(
        window.seen = [];
        document.addEventListener("quorla-native-message", (event) => window.seen.push(event.detail));
        1)JS");
    struct Case {
        const char* call;
        const char* message;
    };
    // The conversions differ by call. notify turns 1 into "1", while setUndo turns it into null
    // and keeps strings. setBadge keeps 0 as "0" but makes null empty, so it doesn't go by
    // truthiness. setTitlebar accepts the one exact word, capitals included.
    const Case cases[] = {
        {"notify()", R"({"type":"notify","payload":{"title":"","body":"","path":null}})"},
        {"notify(1, 2, 3)", R"({"type":"notify","payload":{"title":"1","body":"2","path":null}})"},
        {"notify('T', 'B', '/books/1')",
         R"({"type":"notify","payload":{"title":"T","body":"B","path":"/books/1"}})"},
        {"setBadge(0)", R"({"type":"setBadge","payload":{"text":"0"}})"},
        {"setBadge()", R"({"type":"setBadge","payload":{"text":""}})"},
        {"setBadge(null)", R"({"type":"setBadge","payload":{"text":""}})"},
        {"setMenu('Book')", R"({"type":"setMenu","payload":{"menus":[]}})"},
        {"setMenu()", R"({"type":"setMenu","payload":{"menus":[]}})"},
        {"openExternal()", R"({"type":"openExternal","payload":{"url":""}})"},
        {"setUndo()", R"({"type":"setUndo","payload":{"undo":null,"redo":null}})"},
        {"setUndo({ undo: 1, redo: 'r' })",
         R"({"type":"setUndo","payload":{"undo":null,"redo":"r"}})"},
        {"setTitlebar('integrated')", R"({"type":"setTitlebar","payload":{"integrated":true}})"},
        {"setTitlebar('Integrated')", R"({"type":"setTitlebar","payload":{"integrated":false}})"},
        {"setTitlebar(true)", R"({"type":"setTitlebar","payload":{"integrated":false}})"},
        {"startWindowDrag()", R"({"type":"startWindowDrag","payload":null})"},
        {"titleBarDoubleClick()", R"({"type":"titleBarDoubleClick","payload":null})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        // Emptying the list, calling and reading happen in one script, so the event has to be
        // dispatched during the call itself. The message is compared as text, which makes the
        // order of its keys count too.
        const std::string seen = StudioHarness::evaluate(
            *page, std::string("window.seen.length = 0; window.quorlaNative.") + c.call +
                       "; window.seen[0]");
        EXPECT_EQ(seen, c.message);
    }
}

TEST_F(BridgeTest, TheBadgeReachesTheLauncher) {
    LauncherListener launcher;
    // The frames post again now that the launcher is listening, ahead of the page's own badge.
    // The same-site frame may reach the page's document and so speak as the page does (77);
    // what both frames post straight to the handler (66) must never count. A frame's script has
    // posted before its load beacon goes out, and the web process's messages arrive in the
    // order sent, so once the reloaded frames' beacons are in, the page's badge comes after.
    const std::size_t sameSiteLoads = loadBeacons(kSameSiteFrame);
    const std::size_t otherOriginLoads = loadBeacons(kOtherOriginFrame);
    StudioHarness::evaluate(*page, R"JS(
        document.getElementById("same-site-frame").src = "/books/bridge-frame?again";
        document.getElementById("other-origin-frame").src += "?again";
        1)JS");
    ASSERT_TRUE(waitUntil([&] {
        return loadBeacons(kSameSiteFrame) > sameSiteLoads &&
               loadBeacons(kOtherOriginFrame) > otherOriginLoads;
    }));

    StudioHarness::click(*page, "badge-button");
    ASSERT_TRUE(launcher.waitForCount(5));
    EXPECT_EQ(launcher.updates.back(), (Json{{"uri", "application://com.quorla.Studio.desktop"},
                                             {"count", 5},
                                             {"count-visible", true},
                                             {"urgent", false}}));
    // What the frames posted straight to the handler never counted.
    EXPECT_FALSE(launcher.heardCount(66));

    const std::size_t before = launcher.updates.size();
    StudioHarness::click(*page, "clear-badge-button");
    ASSERT_TRUE(waitUntil([&] { return launcher.updates.size() > before; }));
    EXPECT_EQ(launcher.updates.back()["count-visible"], false);
    EXPECT_EQ(launcher.updates.back()["urgent"], false);
}

// While the window in front shows its own dialog the user is still at that window: a page
// committing in a window behind it publishes nothing over the front page's menus, undo
// labels and badge, and the front page's notification is not posted. (A camera question lets
// the front page run meanwhile, where a confirm() would hold it.)
TEST_F(BridgeTest, TheWindowInFrontKeepsItsPlaceWhileItsDialogIsOpen) {
    QUORLA_SKIP_WITHOUT_X11(kActivatesWindows);
    // The server must own its name before a page notifies, or the notification would have nowhere
    // to arrive.
    NotificationServer server;
    ASSERT_TRUE(server.waitUntilOwned());
    LauncherListener launcher;
    auto& front = studio.openWindow("/books/dialogs");
    ASSERT_TRUE(StudioHarness::waitForPage(front, "/books/dialogs"));
    ASSERT_TRUE(waitUntil([&] { return StudioHarness::window(front).isActive(); }));
    StudioHarness::evaluate(front, R"(window.quorlaNative.setMenu([{ title: "Manuscript",
        items: [{ id: "export", label: "Export" }] }]);
        window.quorlaNative.setUndo({ undo: "Typing" });
        window.quorlaNative.setBadge("7"); 1)");
    ASSERT_TRUE(launcher.waitForCount(7));
    // Used twice: first to wait until the front page's menus are up, later to check that they are
    // still there.
    const auto frontMenusShown = [&] {
        const auto titles = menuBarTitles();
        return std::find(titles.begin(), titles.end(), "Manuscript") != titles.end();
    };
    ASSERT_TRUE(waitUntil(frontMenusShown));

    // The mock devices let the page's request get as far as the camera question on a machine
    // without a camera.
    webkit_settings_set_enable_mock_capture_devices(
        webkit_web_view_get_settings(StudioHarness::webView(front).view()), TRUE);
    StudioHarness::clickSoon(front, "camera-button");
    const auto dialog = studio.waitForDialog(front);
    ASSERT_TRUE(dialog);
    // This is the state under test: the front window is no longer the active one, yet the user
    // hasn't left it.
    ASSERT_TRUE(waitUntil([&] { return !StudioHarness::window(front).isActive(); }))
        << "the dialog has the focus";
    // Taken before the page behind moves on, so that any badge it causes shows as a larger number.
    const std::size_t badgeUpdates = launcher.updates.size();

    // Loading a new page in the window behind is what could wrongly replace the front page's
    // menus, undo label and badge.
    page->webView().load(*Url::parse(StudioHarness::siteUrl("/books/abc")));
    ASSERT_TRUE(StudioHarness::waitForPage(*page, "/books/abc"));
    // The front page calls first, so its notification would have had its chance by the time the
    // other one is shown.
    StudioHarness::evaluate(front, "window.quorlaNative.notify('From the front'); 1");
    StudioHarness::evaluate(*page, "window.quorlaNative.notify('From behind'); 1");
    ASSERT_TRUE(waitUntil([&] { return !server.shown().empty(); }));
    // Lets work that is already queued finish, so that a second notification on its way is counted
    // too.
    drainPending();
    ASSERT_EQ(server.shown().size(), 1u);
    EXPECT_EQ(server.shown().front().summary, "From behind");
    EXPECT_TRUE(frontMenusShown());
    // The menu's own "Undo" followed by the word the front page gave to setUndo.
    EXPECT_EQ(firstEditLabel(), "Undo Typing");
    EXPECT_EQ(launcher.updates.size(), badgeUpdates) << "the badge stays";

    dialog->press(1);
}

TEST_F(BridgeTest, NoOtherHostIsHeard) {
    QUORLA_SKIP_WITHOUT_X11(kActivatesWindows);
    // Addresses that the studio opens outside are recorded from here on, to be compared below.
    StudioHarness::installRecordingBrowser();
    NotificationServer server;
    ASSERT_TRUE(server.waitUntilOwned());
    auto& other = studio.openWindow("/books");
    ASSERT_TRUE(StudioHarness::waitForPage(other, "/books"));
    // A badge shows for the window in front and a notification for one behind it, so the page
    // calls in each state, and the studio's page after it proves that its calls had their turn.
    struct Case {
        const char* name;
        std::string url;
        std::string origin;
    };
    const Case cases[] = {
        {"a page of another host", "http://accounts.google.com/bridge-page",
         "http://accounts.google.com"},
        // Its address is the site's, its origin is no site's.
        {"a sandboxed page of the site", StudioHarness::siteUrl("/books/bridge-sandboxed"), "null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case. The listener of the first round has already heard 5, so with it
        // the wait in the second round would end at once.
        LauncherListener launcher;
        // The server and the browser's record last for the whole test, so each round counts from
        // where the one before stopped.
        const std::size_t shown = server.shown().size();
        const std::size_t opened = StudioHarness::browserUrls().size();
        ASSERT_TRUE(StudioHarness::bringToFront(*page));
        page->webView().load(*Url::parse(c.url));
        // Before the report exists the script yields "null", which still parses and doesn't match.
        // hadBridge must be true: these pages do have the object, so what is tested is whether
        // their calls are heard.
        ASSERT_TRUE(waitUntil([&] {
            return Json::parse(StudioHarness::evaluate(
                       *page, "JSON.stringify(window.outsideReport ?? null)")) ==
                   Json{{"origin", c.origin}, {"hadBridge", true}};
        }));
        // The page loaded while in front; now it calls again from behind, where a notification
        // would be shown.
        ASSERT_TRUE(StudioHarness::bringToFront(other));
        StudioHarness::evaluate(*page, "window.callTheBridge(); 1");

        page->webView().load(*Url::parse(StudioHarness::siteUrl("/books/bridge")));
        ASSERT_TRUE(StudioHarness::waitForPage(*page, "/books/bridge"));
        // The studio's page calls while the other window is still in front, because a notification
        // is held back for a page the user is looking at. The badge needs the opposite, so the
        // page is brought forward before that click.
        StudioHarness::click(*page, "notify-button");
        ASSERT_TRUE(waitUntil([&] { return server.shown().size() > shown; }));
        ASSERT_TRUE(StudioHarness::bringToFront(*page));
        StudioHarness::click(*page, "badge-button");
        StudioHarness::click(*page, "external-button");
        ASSERT_TRUE(launcher.waitForCount(5));
        ASSERT_TRUE(StudioHarness::waitForBrowserUrls(opened + 1));

        EXPECT_FALSE(launcher.heardCount(9));
        // Exactly one more than before the round, and by its summary the studio's own.
        ASSERT_EQ(server.shown().size(), shown + 1);
        EXPECT_EQ(server.shown().back().summary, "Chapter 3 is ready");
        const auto urls = StudioHarness::browserUrls();
        // Compares just the addresses recorded in this round: with one from the first round, the
        // second starts at index 1.
        EXPECT_EQ(std::vector<std::string>(urls.begin() + static_cast<std::ptrdiff_t>(opened),
                                           urls.end()),
                  std::vector<std::string>{"https://example.com/from-the-studio"});
    }
}

TEST_F(BridgeTest, ABlobDocumentOfTheSiteIsHeard) {
    LauncherListener launcher;
    page->webView().load(*Url::parse(StudioHarness::siteUrl("/books/bridge-blob")));
    // The test clicks nothing here: the loaded document sets this badge by itself, so hearing 42
    // already shows that its call was accepted.
    ASSERT_TRUE(launcher.waitForCount(42));
    const Json report = evaluateJson("window.blobReport");
    EXPECT_EQ(report["protocol"], "blob:");
    // A blob document has the origin of the page that made it, although its address starts with
    // "blob:".
    EXPECT_EQ(report["origin"], StudioHarness::site().url());
    EXPECT_EQ(report["hadBridge"], true);
}

TEST_F(BridgeTest, AMessageNestedTooDeepIsDroppedAndTheNextCallHeard) {
    LauncherListener launcher;
    StudioHarness::click(*page, "deep-button");
    StudioHarness::click(*page, "badge-button");
    // The badge was clicked after the deep message, so once its 5 arrives the deep one has had its
    // turn.
    ASSERT_TRUE(launcher.waitForCount(5));
    // Heard, the deep message would have cleared the badge first.
    EXPECT_EQ(launcher.updates.size(), 1u);
    // The page's own record shows that the deep call was really made; otherwise the single update
    // could just mean that the click did nothing.
    EXPECT_EQ(evaluateJson("window.bridgeCalls.map((call) => call.name)"),
              Json::array({"deep", "setBadge"}));
}

TEST_F(BridgeTest, HalfAnEmojiStillNotifiesWithTheReplacementCharacter) {
    QUORLA_SKIP_WITHOUT_X11(kActivatesWindows);
    NotificationServer server;
    ASSERT_TRUE(server.waitUntilOwned());
    lookElsewhere();
    StudioHarness::click(*page, "half-emoji-button");
    ASSERT_TRUE(waitUntil([&] { return !server.shown().empty(); }));
    // Half of a surrogate pair has no UTF-8 form, and D-Bus strings must be valid UTF-8. The half
    // is therefore replaced by U+FFFD, and the rest of the text arrives unchanged.
    EXPECT_EQ(server.shown().front().summary, "Done \uFFFD");
    EXPECT_EQ(server.shown().front().body, "The export finished.");
}

TEST_F(BridgeTest, ANotificationClickRevealsTheWindowAtItsPath) {
    QUORLA_SKIP_WITHOUT_X11(kActivatesWindows);
    NotificationServer server;
    ASSERT_TRUE(server.waitUntilOwned());
    // The user is looking at another window.
    auto& other = studio.openWindow("/books");
    ASSERT_TRUE(StudioHarness::waitForPage(other, "/books"));
    ASSERT_TRUE(waitUntil([&] { return StudioHarness::window(other).isActive(); }));
    EXPECT_FALSE(StudioHarness::window(*page).isActive());
    StudioHarness::click(*page, "notify-button");
    ASSERT_TRUE(waitUntil([&] { return server.shown().size() == 1; }));
    // Kept as a copy, so the id is at hand for the click after the page has moved on.
    const auto shown = server.shown().front();
    EXPECT_EQ(shown.summary, "Chapter 3 is ready");
    EXPECT_EQ(shown.body, "Your editor left notes.");

    // The page goes elsewhere first, so that arriving at the notification's path can be put down
    // to the click.
    page->webView().load(*Url::parse(StudioHarness::siteUrl("/books")));
    ASSERT_TRUE(StudioHarness::waitForPage(*page, "/books"));
    server.click(shown.id);
    EXPECT_TRUE(StudioHarness::waitForPage(*page, "/books/abc?tab=notes"));
    // Still two windows: the click reused the one that had notified and opened no other.
    EXPECT_EQ(studio.windows().size(), 2u);

    // Once its window has closed, a notification opens a window at its path.
    EXPECT_TRUE(StudioHarness::window(*page).isActive()) << "revealing brought it forward";
    // Back to the bridge page, since that is where the notify button is.
    page->webView().load(*Url::parse(StudioHarness::siteUrl("/books/bridge")));
    ASSERT_TRUE(StudioHarness::waitForPage(*page, "/books/bridge"));
    // Revealing brought the page's window forward, and from there its notification would be held
    // back. The other window has to be active again before the click.
    StudioHarness::window(other).present();
    ASSERT_TRUE(waitUntil([&] { return StudioHarness::window(other).isActive(); }));
    StudioHarness::click(*page, "notify-button");
    ASSERT_TRUE(waitUntil([&] { return server.shown().size() == 2; }));
    // One window is left after this, so the wait for two below can end only when the click opens a
    // new one. `page` is not used again.
    ASSERT_TRUE(studio.closeWindow(*page));
    server.click(server.shown().back().id);
    ASSERT_TRUE(waitUntil([&] { return studio.windows().size() == 2; }));
    EXPECT_TRUE(StudioHarness::waitForPage(*studio.windows().back(), "/books/abc?tab=notes"));
}

TEST_F(BridgeTest, NoNotificationWhileTheUserIsLookingAtThePage) {
    QUORLA_SKIP_WITHOUT_X11(kActivatesWindows);
    NotificationServer server;
    ASSERT_TRUE(server.waitUntilOwned());
    // The window must really be active, or the notification would rightly be shown.
    ASSERT_TRUE(waitUntil([&] { return StudioHarness::window(*page).isActive(); }));
    StudioHarness::click(*page, "notify-button");
    // A badge afterwards shows the notify call has been dealt with.
    LauncherListener launcher;
    StudioHarness::click(*page, "badge-button");
    // Any update will do, as the listener was made for this one click and the badge itself isn't
    // under test.
    ASSERT_TRUE(waitUntil([&] { return !launcher.updates.empty(); }));
    EXPECT_TRUE(server.shown().empty());
}

TEST_F(BridgeTest, PageMenusAndUndoShowAndANewPageClearsThem) {
    StudioHarness::click(*page, "menu-button");
    StudioHarness::click(*page, "undo-button");
    // The page's menus stand between View and Window, in the order the page gave them.
    const std::vector<std::string> withPageMenus{"File",    "Edit",   "View", "Manuscript",
                                                 "Chapter", "Window", "Help"};
    ASSERT_TRUE(waitUntil([&] { return menuBarTitles() == withPageMenus; }));
    // The window's own menu bar shows them too.
    EXPECT_EQ(StudioHarness::menuTitles(StudioHarness::window(*page).menuBar()->shown()),
              withPageMenus);
    page->webView().load(*Url::parse(StudioHarness::siteUrl("/books")));
    ASSERT_TRUE(StudioHarness::waitForPage(*page, "/books"));
    const std::vector<std::string> plain{"File", "Edit", "View", "Window", "Help"};
    // Checked without a wait: by the time the new page counts as loaded, the old page's menus must
    // already be gone.
    EXPECT_EQ(menuBarTitles(), plain);
    EXPECT_EQ(StudioHarness::menuTitles(StudioHarness::window(*page).menuBar()->shown()), plain);
}

// With QUORLA_SCREENSHOTS set to a folder, the README's pictures of both title bars are
// taken there.
void screenshot(const char* name) {
    // Without the variable the function returns at once, so ordinary runs neither pause nor need
    // the screenshot tool.
    const char* folder = g_getenv("QUORLA_SCREENSHOTS");
    if (folder == nullptr) {
        return;
    }
    // A condition that is never met makes this a pause, during which the main loop keeps running
    // and can draw.
    waitUntil([] { return false; }, 1500);  // painting follows the layout change
    // Takes the X root window and trims the border around the studio. The quotes keep a folder
    // name with spaces in one piece.
    const std::string command =
        std::string("import -window root -trim '") + folder + "/" + name + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
}

TEST_F(BridgeTest, ThePageCanDrawItsOwnTitleBar) {
    auto& window = StudioHarness::window(*page);
    screenshot("titlebar-standard.png");
    StudioHarness::click(*page, "titlebar-button");
    ASSERT_TRUE(waitUntil([&] { return window.isTitlebarIntegrated(); }));
    screenshot("titlebar-integrated.png");
    // The two sets of window controls change places: with the header bar hidden, the integrated
    // ones are the way left to close or move the window.
    EXPECT_FALSE(gtk_widget_get_visible(window.headerBar()));
    EXPECT_TRUE(gtk_widget_get_visible(window.integratedControls()));
    StudioHarness::click(*page, "plain-titlebar-button");
    ASSERT_TRUE(waitUntil([&] { return !window.isTitlebarIntegrated(); }));
    EXPECT_TRUE(gtk_widget_get_visible(window.headerBar()));

    // Switched on again, so that the new page has something to reset.
    StudioHarness::click(*page, "titlebar-button");
    ASSERT_TRUE(waitUntil([&] { return window.isTitlebarIntegrated(); }));
    page->webView().load(*Url::parse(StudioHarness::siteUrl("/books")));
    ASSERT_TRUE(StudioHarness::waitForPage(*page, "/books"));
    EXPECT_FALSE(window.isTitlebarIntegrated()) << "a new page must ask again";
}

}  // namespace
}  // namespace quorla::e2e
