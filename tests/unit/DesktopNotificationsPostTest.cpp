/*
 * Drives desktop notifications in both directions: what posting hands to the notification fake,
 * and what a click does to the windows. A posted notification carries the id of its window and
 * perhaps a path in userInfo, and a click brings such a map back to the delegate. The click is
 * handled on a later turn of the main loop, so a test has to call runPosted before it looks at the
 * windows.
 */
#include <gtest/gtest.h>

#include "AppDelegateFixture.h"
#include "TestUrls.h"
#include "core/AppDelegate.h"
#include "core/DesktopNotifications.h"

namespace quorla {
namespace {

using test::siteText;
using test::siteUrl;

using NotificationsTest = test::AppDelegateFixture;

TEST_F(NotificationsTest, PostedUnlessTheUserIsLookingAtThePage) {
    auto* first = delegate.openWindow(siteUrl("https://{H}/books/1"));
    auto* second = delegate.openWindow(siteUrl("https://{H}/books/2"));

    // The key window is the one the user is looking at, so a notification sent from it about the
    // page it shows is dropped.
    windowSystem.setKeyWindow(first->window());
    DesktopNotifications::post("T", "B", "/books/1", first->notificationSource());
    EXPECT_TRUE(notifications.sent.empty());

    // The second window is not key, so its notification goes out as sent[0]. With no key window at
    // all the first window's two go out as well, which makes three.
    DesktopNotifications::post("T", "B", "/books/2", second->notificationSource());
    windowSystem.setKeyWindow(nullptr);
    DesktopNotifications::post("T", "B", "/books/1", first->notificationSource());
    DesktopNotifications::post("T", "B", "/books/1", first->notificationSource());
    ASSERT_EQ(notifications.sent.size(), 3u);
    EXPECT_EQ(notifications.sent[0].userInfo.at("window"), second->id());
    EXPECT_NE(notifications.sent[1].identifier, notifications.sent[2].identifier)
        << "the same text twice is two notifications";
}

TEST_F(NotificationsTest, CarriesOnlySitePaths) {
    auto* window = delegate.openWindow(siteUrl("https://{H}/books/1"));
    struct Case {
        std::optional<std::string> path;
        bool carried;
    };
    // A path needs exactly one leading slash. Browsers read two slashes, or a slash and a
    // backslash, as the start of another host's address, so neither may travel. A refused path is
    // left out and the notification still goes out.
    const Case cases[] = {
        {"/books/1", true},
        {"/books/1?tab=notes", true},
        {"//evil.example/x", false},
        {"/\\evil.example", false},
        {"books/1", false},
        {"", false},
        {"https://{H}/books/1", false},
        {std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.value_or("(none)"));
        notifications.sent.clear();
        DesktopNotifications::post("T", "B", c.path, window->notificationSource());
        ASSERT_EQ(notifications.sent.size(), 1u) << "posted either way";
        EXPECT_EQ(notifications.sent[0].userInfo.count("path"), c.carried ? 1u : 0u);
    }
}

TEST_F(NotificationsTest, AClickRevealsTheWindowOrOpensTheSitePath) {
    auto* first = delegate.openWindow(siteUrl("https://{H}/books/1"));
    auto* second = delegate.openWindow(siteUrl("https://{H}/books/2"));
    viewOf(first)->commit();
    viewOf(second)->commit();

    delegate.notificationClicked({{"window", first->id()}, {"path", "/books/1?tab=notes"}});
    EXPECT_EQ(viewOf(first)->loads().size(), 1u) << "nothing before the main loop's turn";
    windowSystem.runPosted();
    EXPECT_EQ(viewOf(first)->loads().back().url.string(),
              siteText("https://{H}/books/1?tab=notes"));
    EXPECT_EQ(viewOf(second)->loads().size(), 1u);

    const int activations = windowSystem.activations();
    delegate.notificationClicked({{"window", second->id()}});
    windowSystem.runPosted();
    EXPECT_EQ(viewOf(second)->loads().size(), 1u) << "no path: only brought forward";
    EXPECT_EQ(windowSystem.activations(), activations + 1);

    struct Case {
        std::map<std::string, std::string> userInfo;
        std::optional<std::string> opens;
    };
    // An unknown or absent window leaves the path to decide: a book path opens a new window, while
    // a refused or missing path opens nothing.
    const Case cases[] = {
        {{{"window", "0F0E0D0C-0000-0000-0000-000000000000"}, {"path", "/books/7"}},
         "https://{H}/books/7"},
        {{{"path", "/books/8"}}, "https://{H}/books/8"},
        {{{"window", "gone"}}, std::nullopt},
        {{{"path", "//evil.example/x"}}, std::nullopt},
        {{{"path", "/blog"}}, std::nullopt},  // the browser gets it, no window
        {{}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.userInfo));
        // Counted anew for each case, because windows opened by earlier cases stay: the second
        // case starts from three, the third from four.
        const size_t windows = delegate.windows().size();
        delegate.notificationClicked(c.userInfo);
        windowSystem.runPosted();
        if (c.opens) {
            ASSERT_EQ(delegate.windows().size(), windows + 1);
            EXPECT_EQ(delegate.windows().back()->webView().url()->string(), siteText(*c.opens));
        } else {
            EXPECT_EQ(delegate.windows().size(), windows);
        }
    }
}

}  // namespace
}  // namespace quorla
