/*
 * Checks how the application delegate opens, places, finds and frees studio windows, using fakes
 * for the platform. Work the delegate puts off waits in the fake window system until `runPosted`,
 * so the checks before and after that call tell apart what happens at once and what happens on a
 * later turn. Tests read the outcome from the delegate's window list and from the fakes behind
 * each controller.
 */
#include "core/AppDelegate.h"

#include <gtest/gtest.h>

#include "AppDelegateFixture.h"
#include "TestUrls.h"

namespace quorla {
namespace {

using test::siteText;
using test::siteUrl;

class AppDelegateTest : public test::AppDelegateFixture {
protected:
    // The address of each open window in the order of the delegate's list, so comparing it checks
    // count, order and pages together.
    std::vector<std::string> shownUrls() const {
        std::vector<std::string> urls;
        for (const auto& controller : delegate.windows()) {
            urls.push_back(controller->webView().url()->string());
        }
        return urls;
    }
};

TEST_F(AppDelegateTest, PlainLaunchOpensOneStartWindowOnALaterTurn) {
    delegate.applicationDidFinishLaunching();
    // Launching queues the start window; nothing may open before the queue runs.
    EXPECT_TRUE(delegate.windows().empty());

    windowSystem.runPosted();
    EXPECT_EQ(shownUrls(), std::vector<std::string>{siteText("https://{H}/books")});
    EXPECT_TRUE(delegate.windows().front()->window()->isVisible());
    EXPECT_EQ(windowSystem.activations(), 1);
}

TEST_F(AppDelegateTest, LaunchWithAWindowAlreadyOpenOpensNoStartWindow) {
    delegate.applicationDidFinishLaunching();
    // Opened after the launch was queued but before it runs, so the queued task has to look for
    // windows when it runs, not when it was posted. The application is still activated.
    delegate.openWindow(siteUrl("https://{H}/books/abc"));
    windowSystem.runPosted();
    EXPECT_EQ(shownUrls(), std::vector<std::string>{siteText("https://{H}/books/abc")});
    EXPECT_EQ(windowSystem.activations(), 1);
}

TEST_F(AppDelegateTest, OpenWindowRoutes) {
    struct Case {
        std::string url;
        std::optional<std::string> shows;
        std::vector<std::string> browser;
    };
    // `shows` is the page the new window ends up on, empty when no window opens; `browser` lists
    // what goes to the desktop instead. The site's root and its www studio address both end on
    // /books, the blog leaves for the browser, and a page of another host gets a window.
    const Case cases[] = {
        {"https://{H}/books/1", "https://{H}/books/1", {}},
        {"https://{H}/", "https://{H}/books", {}},
        {"https://www.{H}/studio", "https://{H}/books", {}},
        {"https://{H}/blog", std::nullopt, {"https://{H}/blog"}},
        {"https://example.com/page", "https://example.com/page", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(siteText(c.url));
        // The cases share one delegate and one desktop, so the opened list is cleared and windows
        // are counted from `before`.
        desktop.opened.clear();
        const size_t before = delegate.windows().size();

        StudioWindowController* controller = delegate.openWindow(siteUrl(c.url));

        std::vector<std::string> browser;
        for (const auto& url : c.browser) {
            browser.push_back(siteText(url));
        }
        EXPECT_EQ(desktop.opened, browser);
        if (c.shows) {
            ASSERT_NE(controller, nullptr);
            EXPECT_EQ(delegate.windows().size(), before + 1);
            EXPECT_EQ(delegate.windows().back().get(), controller);
            EXPECT_EQ(controller->webView().url()->string(), siteText(*c.shows));
            EXPECT_TRUE(controller->window()->isVisible());
        } else {
            EXPECT_EQ(controller, nullptr);
            EXPECT_EQ(delegate.windows().size(), before);
        }
    }
}

TEST_F(AppDelegateTest, NewWindowsCascadeFromTheKeyWindowElseTheNewest) {
    auto* first = delegate.openWindow(siteUrl("https://{H}/books/1"));
    EXPECT_EQ(windowOf(first)->topLeft(), (Point{100, 50})) << "the first window is not moved";

    auto* second = delegate.openWindow(siteUrl("https://{H}/books/2"));
    EXPECT_EQ(windowOf(second)->topLeft(), AppDelegate::cascadeTopLeft(Point{100, 50}))
        << "no key window: from the newest window";

    // The second window is the newest here, so moving the first to a place of its own shows which
    // of the two the third is placed from.
    windowOf(first)->placeAt(Point{400, 300});
    windowSystem.setKeyWindow(first->window());
    auto* third = delegate.openWindow(siteUrl("https://{H}/books/3"));
    EXPECT_EQ(windowOf(third)->topLeft(), AppDelegate::cascadeTopLeft(Point{400, 300}))
        << "from the key window";

    // A windowing system that does not tell where windows are (Wayland).
    windowSystem.setKeyWindow(nullptr);
    // The third is now both the newest and without a position. The fourth stays at (100, 50),
    // where an unmoved window sits, although older windows do have known positions.
    windowOf(third)->placeAt(std::nullopt);
    auto* fourth = delegate.openWindow(siteUrl("https://{H}/books/4"));
    EXPECT_EQ(windowOf(fourth)->topLeft(), (Point{100, 50}));

    // Guards the checks above: if the cascade step were zero, they would pass with windows stacked
    // exactly on top of each other.
    EXPECT_NE(AppDelegate::cascadeTopLeft(Point{0, 0}), (Point{0, 0}));
}

TEST_F(AppDelegateTest, ClosingRemovesExactlyThatWindowAndFreesIt) {
    auto* a = delegate.openWindow(siteUrl("https://{H}/books/a"));
    auto* b = delegate.openWindow(siteUrl("https://{H}/books/b"));
    auto* c = delegate.openWindow(siteUrl("https://{H}/books/c"));
    // Same page in two windows: identity, not equality, decides.
    auto* b2 = delegate.openWindow(siteUrl("https://{H}/books/b"));
    (void)a;
    (void)c;
    (void)b2;

    // Closes the first of the two windows on page b. The b that remains must come last, after c,
    // which proves that the later one was kept.
    windowOf(b)->close();
    EXPECT_EQ(shownUrls(), (std::vector<std::string>{siteText("https://{H}/books/a"),
                                                     siteText("https://{H}/books/c"),
                                                     siteText("https://{H}/books/b")}));
    // The delegate's list is already down to three, but the closed window lives until the queue
    // runs, because `close` is still executing inside it.
    EXPECT_EQ(windowSystem.windows().size(), 4u) << "freed only after the close returns";
    windowSystem.runPosted();
    EXPECT_EQ(windowSystem.windows().size(), 3u);
    EXPECT_EQ(windowSystem.webViews().size(), 3u);
}

// Goes through no window, a visible one, and none again after a close. Unlike at launch, the start
// window is there without running the queue.
TEST_F(AppDelegateTest, ReopenOpensAStartWindowOnlyWhenNoneIsVisible) {
    EXPECT_TRUE(delegate.applicationShouldHandleReopen(delegate.hasVisibleWindows()));
    EXPECT_EQ(shownUrls(), std::vector<std::string>{siteText("https://{H}/books")});

    EXPECT_TRUE(delegate.applicationShouldHandleReopen(delegate.hasVisibleWindows()));
    EXPECT_EQ(delegate.windows().size(), 1u) << "a visible window: nothing opens";

    windowOf(delegate.windows().front().get())->close();
    // Lets the closed window be freed before the second reopen.
    windowSystem.runPosted();
    EXPECT_TRUE(delegate.windows().empty());
    EXPECT_FALSE(AppDelegate::applicationShouldTerminateAfterLastWindowClosed());

    delegate.applicationShouldHandleReopen(delegate.hasVisibleWindows());
    EXPECT_EQ(shownUrls(), std::vector<std::string>{siteText("https://{H}/books")});
}

TEST_F(AppDelegateTest, NewWindowAlwaysShowsTheStartPage) {
    delegate.openWindow(siteUrl("https://{H}/books/42"));
    delegate.newWindow();
    delegate.newWindow();
    EXPECT_EQ(shownUrls(), (std::vector<std::string>{siteText("https://{H}/books/42"),
                                                     siteText("https://{H}/books"),
                                                     siteText("https://{H}/books")}));
}

TEST_F(AppDelegateTest, LaunchInstallsTheMenuBar) {
    delegate.applicationDidFinishLaunching();
    // The menu bar is up before the queue runs, unlike the start window, and is shown exactly
    // once.
    ASSERT_EQ(menuBar.shows, 1);
    EXPECT_EQ(menuBar.shown.items.size(), 5u);
}

TEST_F(AppDelegateTest, TargetedCommandsReachTheirWindowOnly) {
    auto* first = delegate.openWindow(siteUrl("https://{H}/books/1"));
    auto* second = delegate.openWindow(siteUrl("https://{H}/books/2"));
    auto* firstView = static_cast<fake::FakeWebView*>(&first->webView().port());
    auto* secondView = static_cast<fake::FakeWebView*>(&second->webView().port());

    delegate.runStudioCommand(second->id(), "export");
    delegate.performAction(MenuCommand::studioUndo, first->id());
    // No window has the id "gone". These two calls must do nothing, not fall back to some other
    // window; the script counts of one below would catch that.
    delegate.runStudioCommand("gone", "export");
    delegate.performAction(MenuCommand::studioRedo, "gone");
    ASSERT_EQ(secondView->scripts().size(), 1u);
    // A studio command reaches the page as JSON with its id, while undo arrives as a `quorla:undo`
    // script.
    EXPECT_NE(secondView->scripts()[0].find(R"({"id":"export"})"), std::string::npos);
    ASSERT_EQ(firstView->scripts().size(), 1u);
    EXPECT_NE(firstView->scripts()[0].find("quorla:undo"), std::string::npos);
}

// Uses a plain `TEST`, since the fixture would keep its delegate alive to the end and this one
// must die while the fakes live on.
TEST(AppDelegateLifetime, QueuedLaunchAfterTheDelegateIsGoneDoesNothing) {
    fake::FakePlatform fakes;
    {
        AppDelegate delegate{fakes.platform(), test::productionSite()};
        delegate.applicationDidFinishLaunching();
    }
    // The launch task is still queued and now runs without its delegate. It has to notice that and
    // neither open a window nor activate the application.
    fakes.windowSystem.runPosted();
    EXPECT_TRUE(fakes.windowSystem.windows().empty());
    EXPECT_EQ(fakes.windowSystem.activations(), 0);
}

}  // namespace
}  // namespace quorla
