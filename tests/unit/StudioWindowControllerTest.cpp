/*
 * Drives a StudioWindowController against a fake window, web view and desktop, and checks what
 * reaches each of them. open() builds a controller on a first page; the tests then act as the
 * engine through the fake view (navigating, committing, failing, changing title or colour) or call
 * the controller, and read back loads, presents and opened links. Whether the first page has been
 * committed or has failed matters to reveal(), which holds back a new page until then.
 */
#include "core/StudioWindowController.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "ControllerFixture.h"
#include "TestUrls.h"
#include "core/Bridge.h"

namespace quorla {
namespace {

using test::siteText;
using test::siteUrl;

class StudioWindowControllerTest : public test::ControllerFixture {};

TEST_F(StudioWindowControllerTest, BuildsAHiddenWindowAndLoadsTheFirstPage) {
    auto controller = open("https://{H}/books/42");

    const WindowConfig& config = window->config();
    EXPECT_EQ(config.width, 1440);
    EXPECT_EQ(config.height, 900);
    EXPECT_EQ(config.minWidth, 900);
    EXPECT_EQ(config.minHeight, 600);
    EXPECT_EQ(window->title(), "Quorla Studio");
    EXPECT_EQ(window->background(), (Color{18.0 / 255, 19.0 / 255, 21.0 / 255, 1}));
    EXPECT_FALSE(window->isVisible());
    // Compares addresses: the window must show the very web view the test drives, not another one.
    // The cast brings both pointers to the same type.
    EXPECT_EQ(&window->content(), static_cast<WebViewPort*>(webView));

    const WebViewConfig& web = webView->config();
    EXPECT_EQ(web.applicationName, "QuorlaDesktop");
    EXPECT_EQ(web.applicationVersion, Bridge::appVersion());
    EXPECT_TRUE(web.inspectable);
    EXPECT_TRUE(web.elementFullscreen);

    // An ASSERT, because the lines below index the first load and must not run when there is none.
    ASSERT_EQ(webView->loads().size(), 1u);
    EXPECT_EQ(webView->loads()[0].url.string(), siteText("https://{H}/books/42"));
    EXPECT_EQ(webView->loads()[0].timeoutSeconds, 60);

    controller->showWindow();
    EXPECT_TRUE(window->isVisible());
}

TEST_F(StudioWindowControllerTest, IdsAreUpperCaseUuidsAndDistinct) {
    auto first = open("https://{H}/books");
    auto second = open("https://{H}/books");
    // regex_match() must consume the whole id, so nothing may surround the 36 characters, and
    // lower-case hex digits fail.
    const std::regex uuid("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}");
    EXPECT_TRUE(std::regex_match(first->id(), uuid)) << first->id();
    EXPECT_NE(first->id(), second->id());
}

TEST_F(StudioWindowControllerTest, TitleFollowsThePage) {
    auto controller = open("https://{H}/books");
    webView->setTitle("My Books");
    EXPECT_EQ(window->title(), "My Books");
    // An empty page title brings back the application's name, so the window is never left untitled
    // by it.
    webView->setTitle("");
    EXPECT_EQ(window->title(), "Quorla Studio");
}

TEST_F(StudioWindowControllerTest, BackgroundTakesThePageColourOnlyWhenLoaded) {
    auto controller = open("https://{H}/books");
    const Color canvas = StudioWindowController::studioCanvas;
    const Color page{0.9, 0.9, 0.8, 1};

    // Loading has to start before the colour arrives, otherwise the colour would be applied at
    // once and the wait would go untested.
    webView->setLoading(true);
    webView->setPageBackground(page);
    EXPECT_EQ(window->background(), canvas) << "still loading";

    // No colour is sent again here: the one reported during the load must have been picked up when
    // it ended.
    webView->finish();
    EXPECT_EQ(window->background(), page) << "the end of the load applies it";

    webView->setPageBackground(std::nullopt);
    EXPECT_EQ(window->background(), page) << "no colour leaves the window as it is";

    const Color other{0.1, 0.2, 0.3, 1};
    webView->setPageBackground(other);
    EXPECT_EQ(window->background(), other);
}

TEST_F(StudioWindowControllerTest, PagesMovingThemselvesAreRouted) {
    struct Case {
        const char* movedTo;
        bool hasHistory;
        std::vector<std::string> opened;
        const char* endsOn;
        int goBacks;
    };
    // Landing pages are replaced by "/books". A public page goes to the desktop and the window
    // returns to the studio: from "/books/1" to "/blog" with history, it goes back once to
    // "/books/1"; without history there is nothing to go back to, so it ends on "/books". A page
    // on another host is left where it is and is not handed to the desktop.
    const Case cases[] = {
        {"https://{H}/books/7", true, {}, "https://{H}/books/7", 0},
        {"https://{H}/", true, {}, "https://{H}/books", 0},
        {"https://{H}/studio", false, {}, "https://{H}/books", 0},
        {"https://{H}/blog", true, {"https://{H}/blog"}, "https://{H}/books/1", 1},
        {"https://{H}/blog", false, {"https://{H}/blog"}, "https://{H}/books", 0},
        {"https://example.com/x", true, {}, "https://example.com/x", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.movedTo) + (c.hasHistory ? " with history" : " without"));
        // The desktop is shared by all rows, so links opened by an earlier row would otherwise be
        // counted again.
        desktop.opened.clear();
        auto controller = open("https://{H}/books/1");
        if (c.hasHistory) {
            webView->navigate(siteText(c.movedTo));
        } else {
            webView->replaceUri(siteText(c.movedTo));
        }

        std::vector<std::string> expectedOpened;
        for (const auto& url : c.opened) {
            expectedOpened.push_back(siteText(url));
        }
        EXPECT_EQ(desktop.opened, expectedOpened);
        EXPECT_EQ(*webView->uri(), siteText(c.endsOn));
        EXPECT_EQ(webView->goBackCount(), c.goBacks);
    }
}

TEST_F(StudioWindowControllerTest, RevealBringsForwardAndLoadsOnlyANewSitePath) {
    struct Case {
        std::optional<std::string> path;
        std::optional<std::string> loads;
    };
    // "/books/" and "/books#top" count as the page already shown, while a query makes it a new
    // one. Only paths starting with a single slash are taken: "//elsewhere/x" would resolve to
    // another host, and browsers read the backslash in the row after it as a slash.
    const Case cases[] = {
        {"/books?tab=2", "https://{H}/books?tab=2"},
        {"/books/9", "https://{H}/books/9"},
        {"/books", std::nullopt},
        {"/books/", std::nullopt},
        {"/books#top", std::nullopt},
        {"/books?", "https://{H}/books?"},  // an empty query is still a query
        {"//elsewhere/x", std::nullopt},
        {"/\\elsewhere", std::nullopt},
        {"books", std::nullopt},
        {"", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.value_or("(none)"));
        auto controller = open("https://{H}/books");
        // Without this commit the first page would still be pending, and reveal() would hold the
        // new path back instead of loading it.
        webView->commit();
        // Counts are taken just before reveal() and compared as differences, so the activations of
        // earlier rows and the load made by open() do not matter.
        const int activations = windowSystem.activations();
        const int presents = window->presentCount();
        const size_t loads = webView->loads().size();

        controller->reveal(c.path);

        EXPECT_EQ(windowSystem.activations(), activations + 1);
        EXPECT_EQ(window->presentCount(), presents + 1);
        if (c.loads) {
            ASSERT_EQ(webView->loads().size(), loads + 1);
            EXPECT_EQ(webView->loads().back().url.string(), siteText(*c.loads));
        } else {
            EXPECT_EQ(webView->loads().size(), loads);
        }
    }
}

TEST_F(StudioWindowControllerTest, RevealWithoutAPageOnlyBringsForward) {
    auto controller = open("https://{H}/books");
    webView->forgetUri();
    controller->reveal("/books/2");
    EXPECT_EQ(window->presentCount(), 1);
    // The one load is the first page's, made by open(); the revealed path adds none, although the
    // window was still presented.
    EXPECT_EQ(webView->loads().size(), 1u);
}

// The engine can lose both of two loads asked of it before it started the first.
TEST_F(StudioWindowControllerTest, APageRevealedBeforeTheFirstWasToldOfLoadsOnceAfterIt) {
    struct Case {
        const char* told;
        std::function<void(fake::FakeWebView&)> tell;
    };
    // Success and failure must both release the held page. If only a commit did, a first page that
    // could not connect would leave the revealed one waiting.
    const Case cases[] = {
        {"committed", [](fake::FakeWebView& view) { view.commit(); }},
        {"failed",
         [](fake::FakeWebView& view) {
             view.pageLoad().webViewDidFailLoad(
                 LoadError{LoadError::Kind::other, "Could not connect", view.uri(), false});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told);
        auto controller = open("https://{H}/books");
        controller->reveal("/books/9");
        // Replaces the path held by the call before it: only one page waits, not a queue, so a
        // single load follows.
        controller->reveal("/books/9?tab=notes");
        EXPECT_EQ(window->presentCount(), 2) << "brought forward at once";
        ASSERT_EQ(webView->loads().size(), 1u) << "the first page alone";

        c.tell(*webView);
        ASSERT_EQ(webView->loads().size(), 2u);
        EXPECT_EQ(webView->loads()[1].url.string(), siteText("https://{H}/books/9?tab=notes"))
            << "the last one asked for";
        // After a failure the held page takes the place of the error page, which would otherwise
        // compete with it for the same view.
        EXPECT_TRUE(webView->htmlLoads().empty()) << "no error page over it";

        // Reports the second page as committed too, so that nothing is pending when the third is
        // asked for.
        webView->commit();
        controller->reveal("/books/10");
        EXPECT_EQ(webView->loads().size(), 3u) << "later pages load at once";
    }
}

TEST_F(StudioWindowControllerTest, ClosingTellsTheOwner) {
    auto controller = open("https://{H}/books");
    StudioWindowController* told = nullptr;
    // The callback receives the controller itself, so an owner of several windows can tell which
    // one closed.
    controller->onClose = [&](StudioWindowController& closing) { told = &closing; };
    // Closes the window rather than the controller, as a user would, so the news has to travel
    // from window to controller to owner.
    window->close();
    EXPECT_EQ(told, controller.get());
}

}  // namespace
}  // namespace quorla
