// Every navigation decided on the real engine: what stays in the window, what opens a
// studio window, what goes to the desktop's handlers, frames, downloads, load errors.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "MainLoop.h"
#include "StudioHarness.h"
#include "glib/GObjectRef.h"

namespace quorla::e2e {
namespace {

class NavigationTest : public testing::Test {
protected:
    void SetUp() override {
        StudioHarness::installRecordingBrowser();
        studio.startWithoutWindows();
        links = &studio.openWindow("/books/links");
        ASSERT_TRUE(StudioHarness::waitForPage(*links, "/books/links"));
    }

    std::string shownUri() {
        const char* uri = webkit_web_view_get_uri(StudioHarness::webView(*links).view());
        return uri != nullptr ? uri : "";
    }

    std::string otherHost(const std::string& path) {
        return "http://localhost:" + std::to_string(StudioHarness::site().port()) + path;
    }

    StudioHarness studio;
    StudioWindowController* links = nullptr;
};

TEST_F(NavigationTest, LinksLeavingTheStudioGoToTheDesktopAndTheWindowStays) {
    struct Case {
        const char* link;
        std::string handedOver;
    };
    const Case cases[] = {
        {"public-link", StudioHarness::siteUrl("/blog")},
        {"other-host-link", otherHost("/elsewhere")},
        {"mailto-link", "mailto:editor@example.com"},
        {"tel-link", "tel:+15551234567"},
    };
    size_t handed = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        StudioHarness::click(*links, c.link);
        ASSERT_TRUE(StudioHarness::waitForBrowserUrls(++handed));
        EXPECT_EQ(StudioHarness::browserUrls().back(), c.handedOver);
        EXPECT_TRUE(StudioHarness::waitForPage(*links, "/books/links")) << shownUri();
    }
    EXPECT_EQ(studio.windows().size(), 1u);
}

// A page sending itself to another host by script goes to the browser, and the window never
// asks that host for anything: the decision is made before the request leaves.
TEST_F(NavigationTest, AScriptSendingThePageToAnotherHostIsDecidedBeforeAnyRequest) {
    StudioHarness::site().clearRequests();
    StudioHarness::evaluate(*links, "location.href = '" + otherHost("/help?from=script") + "'; 1");
    ASSERT_TRUE(StudioHarness::waitForBrowserUrls(1));
    EXPECT_EQ(StudioHarness::browserUrls().back(), otherHost("/help?from=script"));
    EXPECT_TRUE(StudioHarness::waitForPage(*links, "/books/links")) << shownUri();
    EXPECT_TRUE(StudioHarness::requestsFor("/help").empty());
}

TEST_F(NavigationTest, SchemesWithoutAHandlerAreDropped) {
    for (const char* link : {"ftp-link", "custom-link"}) {
        SCOPED_TRACE(link);
        StudioHarness::click(*links, link);
    }
    // A link that does go somewhere, to know the two above have been dealt with.
    StudioHarness::click(*links, "public-link");
    ASSERT_TRUE(StudioHarness::waitForBrowserUrls(1));
    EXPECT_EQ(StudioHarness::browserUrls(),
              std::vector<std::string>{StudioHarness::siteUrl("/blog")});
    EXPECT_TRUE(StudioHarness::waitForPage(*links, "/books/links"));
}

TEST_F(NavigationTest, AppLinksStayAndLandingPagesLoadMyBooks) {
    StudioHarness::click(*links, "app-link");
    EXPECT_TRUE(StudioHarness::waitForPage(*links, "/books/abc"));
    links->webView().load(*Url::parse(StudioHarness::siteUrl("/books/links")));
    ASSERT_TRUE(StudioHarness::waitForPage(*links, "/books/links"));
    StudioHarness::click(*links, "landing-link");
    EXPECT_TRUE(StudioHarness::waitForPage(*links, "/books"));
    // A "%" that starts no escape, loaded as written, as in a browser.
    links->webView().load(*Url::parse(StudioHarness::siteUrl("/books/links")));
    ASSERT_TRUE(StudioHarness::waitForPage(*links, "/books/links"));
    StudioHarness::click(*links, "percent-link");
    EXPECT_TRUE(StudioHarness::waitForPage(*links, "/books/abc?q=50%"));
    EXPECT_TRUE(StudioHarness::browserUrls().empty());
}

TEST_F(NavigationTest, ControlClickAndMiddleClickOpenAnotherStudioWindow) {
    QUORLA_SKIP_WITHOUT_X11("links are clicked with the real pointer");
    ASSERT_TRUE(waitUntil(
        [&] { return gtk_widget_get_mapped(GTK_WIDGET(StudioHarness::window(*links).window())); }));
    EXPECT_EQ(StudioHarness::window(*links).lastPressButton(), std::nullopt);
    for (const auto& [button, modifier] : {std::pair{1, "ctrl"}, std::pair{2, ""}}) {
        SCOPED_TRACE(button);
        StudioHarness::pointerClick(*links, "app-link", button, modifier);
        // The window keeps the press a move of the window would start from.
        EXPECT_TRUE(
            waitUntil([&] { return StudioHarness::window(*links).lastPressButton() == button; }));
        ASSERT_TRUE(waitUntil([&] { return studio.windows().size() == 2; }));
        auto& opened = *studio.windows().back();
        EXPECT_TRUE(StudioHarness::waitForPage(opened, "/books/abc"));
        EXPECT_TRUE(StudioHarness::waitForPage(*links, "/books/links")) << shownUri();
        // The new window lies over the first one's link.
        ASSERT_TRUE(studio.closeWindow(opened));
    }

    // A plain click stays in the window.
    StudioHarness::pointerClick(*links, "app-link");
    EXPECT_TRUE(StudioHarness::waitForPage(*links, "/books/abc"));
    EXPECT_EQ(studio.windows().size(), 1u);
}

TEST_F(NavigationTest, PagesNeverGetPopups) {
    StudioHarness::click(*links, "open-site");
    ASSERT_TRUE(waitUntil([&] { return studio.windows().size() == 2; }));
    auto& opened = *studio.windows().back();
    EXPECT_TRUE(StudioHarness::waitForPage(opened, "/books/salt-roads"));
    // A page of its own: nothing links it to the page that asked for it.
    EXPECT_EQ(StudioHarness::evaluate(opened, "String(window.opener)"), "null");
    EXPECT_EQ(StudioHarness::evaluate(opened, "String(history.length)"), "1");
    EXPECT_EQ(StudioHarness::requestsFor("/books/salt-roads").size(), 1u);

    StudioHarness::click(*links, "open-other");
    ASSERT_TRUE(StudioHarness::waitForBrowserUrls(1));
    EXPECT_EQ(StudioHarness::browserUrls().back(), otherHost("/elsewhere"));

    // A sign-in or payment host replaces the page instead.
    StudioHarness::click(*links, "open-in-app-host");
    EXPECT_TRUE(waitUntil([&] {
        return shownUri() == "http://accounts.google.com/o/oauth2/auth" &&
               !webkit_web_view_is_loading(StudioHarness::webView(*links).view());
    })) << shownUri();
    EXPECT_EQ(studio.windows().size(), 2u);
}

// A new window follows the routes: a landing page asked for in one opens on "My Books",
// and the window that asked stays where it was.
TEST_F(NavigationTest, LandingPagesAskedForInANewWindowOpenOnMyBooks) {
    for (const char* id : {"blank-landing-link", "open-start"}) {
        SCOPED_TRACE(id);
        StudioHarness::click(*links, id);
        ASSERT_TRUE(waitUntil([&] { return studio.windows().size() == 2; }));
        auto& opened = *studio.windows().back();
        EXPECT_TRUE(StudioHarness::waitForPage(opened, "/books"));
        EXPECT_TRUE(StudioHarness::waitForPage(*links, "/books/links")) << shownUri();
        ASSERT_TRUE(studio.closeWindow(opened));
    }
}

TEST_F(NavigationTest, FramesLoadAnythingWithoutLeavingTheWindow) {
    // The page's own frame from another host loaded inside it.
    EXPECT_TRUE(waitUntil([] {
        for (const auto& request : StudioHarness::site().requests()) {
            const auto host = request.headers.find("host");
            if (request.path == "/elsewhere" && host != request.headers.end() &&
                host->second.starts_with("localhost")) {
                return true;
            }
        }
        return false;
    }));
    // A frame moving to a public page of the site, which the window itself would hand
    // to the browser.
    StudioHarness::site().clearRequests();
    StudioHarness::evaluate(*links, "document.getElementById('frame').src = '/blog'; 1");
    EXPECT_TRUE(waitUntil([] { return !StudioHarness::requestsFor("/blog").empty(); }));
    EXPECT_TRUE(waitUntil([&] {
        return StudioHarness::evaluate(*links,
                                       "document.getElementById('frame').contentDocument.title") ==
               "Blog — Quorla";
    }));
    EXPECT_TRUE(StudioHarness::browserUrls().empty());
    EXPECT_EQ(shownUri(), StudioHarness::siteUrl("/books/links"));
}

TEST_F(NavigationTest, AttachmentsUnshowableTypesAndDownloadLinksBecomeDownloads) {
    std::vector<std::string> started;
    WebKitNetworkSession* session = studio.application().windowSystem()->networkSession();
    const gulong handler = g_signal_connect(
        session, "download-started",
        G_CALLBACK(+[](WebKitNetworkSession*, WebKitDownload* download, gpointer list) {
            static_cast<std::vector<std::string>*>(list)->push_back(
                webkit_uri_request_get_uri(webkit_download_get_request(download)));
        }),
        &started);
    // The download attribute asks for a download whatever the route of the link.
    const char* clicked[] = {"attachment-link", "unknown-type-link", "download-attr-link",
                             "download-public-link", "download-landing-link"};
    for (std::size_t i = 0; i < std::size(clicked); ++i) {
        StudioHarness::click(*links, clicked[i]);
        ASSERT_TRUE(waitUntil([&] { return started.size() == i + 1; })) << clicked[i];
    }
    g_signal_handler_disconnect(session, handler);

    EXPECT_EQ(started, (std::vector<std::string>{
                           StudioHarness::siteUrl("/book-export/manuscript.pdf"),
                           StudioHarness::siteUrl("/book-export/data.quorla"),
                           StudioHarness::siteUrl("/book-export/notes.txt"),
                           StudioHarness::siteUrl("/blog"), StudioHarness::siteUrl("/")}));
    EXPECT_TRUE(StudioHarness::browserUrls().empty());
    EXPECT_TRUE(StudioHarness::waitForPage(*links, "/books/links")) << shownUri();
}

// Every failed load shows the error page: an address where nothing listens, a port the engine
// refuses to use, a secure connection that cannot be set up.
TEST_F(NavigationTest, EveryFailedLoadShowsTheErrorPage) {
    const std::string sitePort = std::to_string(StudioHarness::site().port());
    const std::string failing[] = {
        "http://127.0.0.1:" + std::to_string(StudioHarness::closedPort()) +
            "/books/x?a=1&b=%222%22",
        "http://127.0.0.1:9/books",
        "https://127.0.0.1:" + sitePort + "/books",
    };
    constexpr const char* heading = "Quorla Studio can't reach the studio";
    GtkWindow* window = StudioHarness::window(*links).window();
    for (const auto& address : failing) {
        SCOPED_TRACE(address);
        links->webView().load(*Url::parse(StudioHarness::siteUrl("/books/links")));
        ASSERT_TRUE(StudioHarness::waitForPage(*links, "/books/links"));
        links->webView().load(*Url::parse(address));
        ASSERT_TRUE(
            waitUntil([&] { return std::string(gtk_window_get_title(window)) == heading; }));
        EXPECT_EQ(StudioHarness::evaluate(*links, "document.querySelector('h1').textContent"),
                  heading);
        EXPECT_EQ(StudioHarness::evaluate(*links, "String(document.querySelector('details').open)"),
                  "false");
        EXPECT_NE(
            StudioHarness::evaluate(*links, "document.querySelector('details p').textContent"), "");
        // The address comes back whole from the attribute: it was escaped on the way in.
        EXPECT_EQ(
            StudioHarness::evaluate(*links, "document.querySelector('a').getAttribute('href')"),
            address);
        EXPECT_EQ(StudioHarness::evaluate(*links, "document.querySelector('a').textContent"),
                  "Try again");
    }
}

TEST_F(NavigationTest, ACrashedPageIsLoadedAgain) {
    StudioHarness::site().clearRequests();
    webkit_web_view_terminate_web_process(StudioHarness::webView(*links).view());
    EXPECT_TRUE(waitUntil([] { return !StudioHarness::requestsFor("/books/links").empty(); }));
    EXPECT_TRUE(StudioHarness::waitForPage(*links, "/books/links"));
}

}  // namespace
}  // namespace quorla::e2e
