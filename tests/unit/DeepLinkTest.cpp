#include "core/DeepLink.h"

#include <gtest/gtest.h>

#include "AppDelegateFixture.h"
#include "TestUrls.h"

namespace quorla {
namespace {

using test::siteText;
using test::siteUrl;

TEST(DeepLinkTest, PathOfALink) {
    struct Case {
        const char* link;
        std::optional<std::string> path;
    };
    // Where the dots sit decides the outcome. In books/..%2Fapi/logout the escaped slash hides
    // them until decoding, when /books/../api/logout resolves to /api/logout and is refused. In
    // books/%2E%2E/api/logout they are a segment of their own, applied within the link's path,
    // which leaves /api/logout, and the host in front makes /books/api/logout.
    const Case cases[] = {
        {"quorla://books/abc", "/books/abc"},
        {"quorla://books/abc?tab=notes", "/books/abc?tab=notes"},
        {"quorla://books/abc?", "/books/abc?"},  // an empty query is still a query
        {"quorla://books/abc#part-2", "/books/abc"},
        {"quorla://books", "/books"},
        {"quorla://books/", "/books/"},
        {"QUORLA://books/abc", "/books/abc"},
        {"Quorla://Books/abc", "/Books/abc"},  // the host keeps its letter case
        {"quorla://books/a%20b", "/books/a b"},
        {"quorla://apix", "/apix"},
        {"quorla://apix/y", "/apix/y"},
        // Not a page of the site.
        {"quorla://signed-in", std::nullopt},
        {"quorla://Signed-In?code=1&state=2", std::nullopt},
        {"quorla://signed-in/books/abc", std::nullopt},
        {"quorla:///books/abc", std::nullopt},
        {"quorla:books/abc", std::nullopt},
        {"quorla://api", std::nullopt},
        {"quorla://api/books", std::nullopt},
        {"quorla://api/", std::nullopt},
        {"https://quorla.com/books/abc", std::nullopt},
        {"http://books/abc", std::nullopt},
        {"quorlax://books/abc", std::nullopt},
        // An API path reached by the engine's own path rules is still an API path.
        {"quorla://books/..%2Fapi/logout", std::nullopt},
        {"quorla://books/%252e%252e/api", std::nullopt},
        {"quorla://books/x%5C..%5C..%5Capi", std::nullopt},
        {"quorla://books/x/%252E./..%2Fapi%2Flogout", std::nullopt},
        // Dot segments of the link itself are applied before the host is put in front.
        {"quorla://books/%2E%2E/api/logout", "/books/api/logout"},
        {"quorla://books/../books/abc", "/books/books/abc"},
        // Host and path are judged decoded, as the engine will request them.
        {"quorla://books%5C..%5Capi", std::nullopt},
        {"quorla://api%2Fbooks%2F1", std::nullopt},
        {"quorla://api%2Fauth%2Fgoogle?next=/books", std::nullopt},
        {"quorla://%61pi/books", std::nullopt},
        {"quorla://API%2fbooks", "/API/books"},  // paths are case-sensitive: not the API
        {"quorla://signed%2Din?code=1", std::nullopt},
        {"quorla://signed-in%2Fbooks", std::nullopt},
        {"quorla://Signed-In%3Fcode=1", std::nullopt},
        {"quorla://books%2F..%2Fapi%2Fx", std::nullopt},
        {"quorla://%2Fevil.example/books", std::nullopt},  // "//evil.example" is no site path
        {"quorla://%5Cevil.example", std::nullopt},
        {"quorla://books%2Fabc?tab=notes", "/books/abc?tab=notes"},
        {"quorla://%62ooks/abc", "/books/abc"},
        {"quorla://books/a%00b", std::nullopt},  // a NUL names no page
        {"quorla://%00books/abc", std::nullopt},
        // The scheme, reserved hosts and escaped dots match in any letter case.
        {"QuOrLa://books/abc", "/books/abc"},
        {"quorla://SIGNED-IN/books/abc", std::nullopt},
        {"quorla://books/%2e%2E/api/logout", "/books/api/logout"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        const auto url = Url::parse(c.link);
        // Each link must parse, so an expected nullopt comes from DeepLink::path and not from a
        // failed parse.
        ASSERT_TRUE(url);
        EXPECT_EQ(DeepLink::path(*url), c.path);
    }
}

TEST(DeepLinkTest, BookPrefixOfAPath) {
    struct Case {
        const char* path;
        std::optional<std::string> prefix;
    };
    const Case cases[] = {
        {"/books/abc", "/books/abc"},      {"/books/abc?tab=notes", "/books/abc"},
        {"/books/abc/edit", "/books/abc"}, {"//books//abc/", "/books/abc"},
        {"/books/?x", "/books/x"},         {"/books/???", "/books/???"},
        {"/books/a?b?c", "/books/a"},      {"/books", std::nullopt},
        {"/books/", std::nullopt},         {"/Books/abc", std::nullopt},
        {"/library/abc", std::nullopt},    {"", std::nullopt},
        {"books/abc", "/books/abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(DeepLink::bookPrefix(c.path), c.prefix);
    }
}

class OpenedLinksTest : public test::AppDelegateFixture {
protected:
    // A window showing the page: the engine told of it.
    StudioWindowController* openAt(const std::string& pattern) {
        StudioWindowController* controller = delegate.openWindow(siteUrl(pattern));
        viewOf(controller)->commit();
        return controller;
    }
    // The window must have an address, as the result of url() is dereferenced unchecked. After
    // openUrls it already gives the newly requested page, without another commit.
    std::string shows(StudioWindowController* controller) {
        return controller->webView().url()->string();
    }
};

TEST_F(OpenedLinksTest, ALinkToAShownBookRevealsTheFirstWindowShowingIt) {
    // Opened first, this window wins although its page is /books/abc/edit and a later window shows
    // /books/abc exactly: windows are matched by book, not by full address.
    auto* edit = openAt("https://{H}/books/abc/edit");
    auto* other = openAt("https://{H}/books/xyz");
    auto* sameBook = openAt("https://{H}/books/abc");
    // Counted after the windows are opened, so the difference below belongs to the link alone.
    const int activations = windowSystem.activations();

    delegate.openUrls({"quorla://books/abc?x=1"});

    EXPECT_EQ(delegate.windows().size(), 3u) << "no new window";
    EXPECT_EQ(shows(edit), siteText("https://{H}/books/abc?x=1"));
    // Presented once on opening and once more for the link.
    EXPECT_EQ(windowOf(edit)->presentCount(), 2);
    EXPECT_EQ(shows(other), siteText("https://{H}/books/xyz"));
    EXPECT_EQ(shows(sameBook), siteText("https://{H}/books/abc")) << "the later one stays";
    EXPECT_EQ(windowSystem.activations(), activations + 1);
}

TEST_F(OpenedLinksTest, WhatNoWindowShowsOpensANewWindow) {
    auto* abc = openAt("https://{H}/books/abc/edit");
    auto* books = openAt("https://{H}/books");
    struct Case {
        const char* link;
        std::optional<std::string> opens;  // none: opens nothing
        std::vector<std::string> browser;
    };
    // The first link guards against matching by leading text: /books/abcd starts with the shown
    // /books/abc but is another book. The last two are valid site paths that the app does not show
    // itself, so they go to the browser.
    const Case cases[] = {
        {"quorla://books/abcd", "https://{H}/books/abcd", {}},
        {"quorla://books", "https://{H}/books", {}},  // names no book, even if shown
        {"quorla://library?sort=new", "https://{H}/library?sort=new", {}},
        {"quorla://studio", "https://{H}/books", {}},  // a landing page: the start page
        {"quorla://Books/abc", std::nullopt, {"https://{H}/Books/abc"}},
        {"quorla://blog/launch", std::nullopt, {"https://{H}/blog/launch"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        desktop.opened.clear();
        // Windows opened by earlier cases stay, so the count is taken afresh for each link.
        const size_t before = delegate.windows().size();
        const int activations = windowSystem.activations();

        delegate.openUrls({c.link});

        EXPECT_EQ(delegate.windows().size(), before + (c.opens ? 1 : 0));
        if (c.opens) {
            EXPECT_EQ(shows(delegate.windows().back().get()), siteText(*c.opens));
        }
        std::vector<std::string> browser;
        for (const auto& url : c.browser) {
            browser.push_back(siteText(url));
        }
        // Also proves that a link which opened a window was not sent to the browser as well.
        EXPECT_EQ(desktop.opened, browser);
        EXPECT_EQ(windowSystem.activations(), activations + 1) << "activated either way";
    }
    EXPECT_EQ(shows(abc), siteText("https://{H}/books/abc/edit"));
    EXPECT_EQ(shows(books), siteText("https://{H}/books"));
}

TEST_F(OpenedLinksTest, LinksDeliveredTogetherAskTheEngineForOnePageAtATime) {
    // The second link arrives before the first page has committed, yet must still find the window
    // opened for that book.
    delegate.openUrls({"quorla://books/new", "quorla://books/new/edit"});
    ASSERT_EQ(delegate.windows().size(), 1u) << "the second link is the first one's book";
    fake::FakeWebView* view = viewOf(delegate.windows()[0].get());
    // The second address is held back while the first load is under way; the commit below releases
    // it, taking the loads from one to two.
    EXPECT_EQ(view->loads().size(), 1u);
    view->commit();
    ASSERT_EQ(view->loads().size(), 2u);
    EXPECT_EQ(view->loads()[1].url.string(), siteText("https://{H}/books/new/edit"));
}

TEST_F(OpenedLinksTest, IgnoredLinksChangeNothingAndTheOthersStillCount) {
    auto* abc = openAt("https://{H}/books/abc");
    const int activations = windowSystem.activations();
    // Of the nine links the first six are ignored, among them a plain https address of the site
    // and a callback with no sign-in pending. The last three count: one for the shown book and two
    // for a new one.
    delegate.openUrls({"quorla://signed-in?code=1&state=2", "quorla://api/books",
                       "quorla:///books/abc", siteText("https://{H}/books/abc"), "not a url", "",
                       "quorla://books/abc/edit", "quorla://books/new", "quorla://books/new"});
    EXPECT_EQ(shows(abc), siteText("https://{H}/books/abc/edit"));
    ASSERT_EQ(delegate.windows().size(), 2u)
        << "the first new book opens a window, the second is then shown in it";
    EXPECT_EQ(shows(delegate.windows().back().get()), siteText("https://{H}/books/new"));
    EXPECT_TRUE(desktop.opened.empty());
    // One activation for each link that counts, none for the ignored six.
    EXPECT_EQ(windowSystem.activations(), activations + 3);
}

TEST_F(OpenedLinksTest, ACallbackThatCannotBeReadEndsThePendingSignIn) {
    auto* abc = openAt("https://{H}/books/abc");
    abc->signIn().start(siteUrl("https://{H}/api/auth/google"));
    // The bar must be up first, or its absence at the end would prove nothing.
    ASSERT_TRUE(windowOf(abc)->signInBarText());
    // The port "x" is not a number, so this is no valid URL, but it must still be taken as a
    // sign-in callback and end the wait.
    delegate.openUrls({"quorla://signed-in:x/?code=1"});
    // Posted work has to run before the result can be checked.
    windowSystem.runPosted();
    EXPECT_FALSE(windowOf(abc)->signInBarText());
    EXPECT_EQ(viewOf(abc)->loads().back().url.string(),
              siteText("https://{H}/login?error=desktop-sign-in"));
    EXPECT_EQ(delegate.windows().size(), 1u) << "no window for it as a link";
}

TEST_F(OpenedLinksTest, ALinkDeliveredWithTheLaunchReplacesTheStartWindow) {
    delegate.applicationDidFinishLaunching();
    // The link comes in before any posted launch work has run. Once that work is done there must
    // be one window with the book, not a start page beside it.
    delegate.openUrls({"quorla://books/abc"});
    windowSystem.runPosted();
    ASSERT_EQ(delegate.windows().size(), 1u);
    EXPECT_EQ(shows(delegate.windows().front().get()), siteText("https://{H}/books/abc"));
}

TEST_F(OpenedLinksTest, AWindowStillWithoutAPageIsPassedOver) {
    auto* blank = openAt("https://{H}/books/abc");
    // The view now reports no address, so the window cannot be matched to the book it was opened
    // for, and the link opens a second window.
    viewOf(blank)->forgetUri();
    delegate.openUrls({"quorla://books/abc"});
    EXPECT_EQ(delegate.windows().size(), 2u);
}

}  // namespace
}  // namespace quorla
