/*
 * Checks the page shown when a load fails and the single retry made when the network returns.
 * ErrorPage is tested on its own first: its HTML, the choice of the address to retry, and the
 * states in which a retry is given out. show() chooses the address, pageCommitted() marks the
 * error page as showing, and retryWhenNetworkReturns() then gives the address once. LoadErrorTest
 * repeats the main paths through a window controller and its web view. The helpers read() and
 * between() take the page apart again, so the tests compare what a reader would see.
 */
#include <gtest/gtest.h>

#include "ControllerFixture.h"
#include "TestUrls.h"
#include "core/ErrorPage.h"

namespace quorla {
namespace {

using test::siteText;
using test::siteUrl;

// Undoes HTML escaping. "&amp;" has to come last: "&amp;lt;" stands for the text "&lt;", and
// replacing "&amp;" first would go on to turn it into "<".
std::string unescaped(std::string text) {
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"},   {"&gt;", ">"},   {"&quot;", "\""}, {"&#39;", "'"},
        {"&#x27;", "'"}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, character] : entities) {
        // The search goes on one past the replaced character, so an "&" just produced does not
        // start another match: "&amp;amp;" becomes "&amp;" and stays so.
        for (size_t at = text.find(entity); at != std::string::npos;
             at = text.find(entity, at + 1)) {
            text.replace(at, std::string(entity).size(), character);
        }
    }
    return text;
}

// Text between the first `open` after `from` and the next `close`, as written.
std::string between(const std::string& page, const std::string& open, const std::string& close) {
    const size_t start = page.find(open);
    if (start == std::string::npos) {
        // A missing marker gives a text that names it, so the failed comparison says what was not
        // found.
        return "(no " + open + ")";
    }
    const size_t from = start + open.size();
    // If `close` is missing, the length is larger than what is left and substr returns the rest of
    // the page.
    return page.substr(from, page.find(close, from) - from);
}

// What a reader of the page sees: its title and heading, the reason under details, and where
// "Try again" takes them.
struct ShownPage {
    std::string title;
    std::string heading;
    std::string message;
    std::string tryAgain;
    std::string linkText;
};

// The values follow the order of the fields in ShownPage. The link text takes two steps: the inner
// call yields the quoted address, ">" and the text; "</a>" is put back, and the outer call takes
// what lies between the first ">" and it. That relies on the address having its own ">" escaped.
ShownPage read(const std::string& page) {
    return {unescaped(between(page, "<title>", "</title>")),
            unescaped(between(page, "<h1>", "</h1>")),
            unescaped(between(page, "<details><summary>Details</summary><p>", "</p>")),
            unescaped(between(page, "<a href=\"", "\"")),
            between(between(page, "<a href=", "</a>") + "</a>", ">", "</a>")};
}

TEST(ErrorPage, SaysWhatHappenedInPlainWordsAndFoldsTheEnginesWordsUnderDetails) {
    const std::string page = ErrorPage::html("Could not connect", siteUrl("https://{H}/books/2"));
    const ShownPage shown = read(page);
    EXPECT_EQ(shown.heading, "Quorla Studio can't reach the studio");
    EXPECT_EQ(shown.title, shown.heading);
    EXPECT_LT(page.find("</h1><p>"), page.find("<details>")) << "plain words come first";
    EXPECT_EQ(shown.message, "Could not connect");
    EXPECT_EQ(shown.tryAgain, siteText("https://{H}/books/2"));
    EXPECT_EQ(shown.linkText, "Try again");
}

// The engine's description can quote the address, which the page chose.
TEST(ErrorPage, HostileTextCannotInjectMarkup) {
    struct Case {
        const char* description;
        const char* retry;
    };
    // The texts try to open a tag, to leave the quoted attribute with either kind of quote, and to
    // close the paragraph. The last one looks escaped already and has to be escaped again to be
    // shown as written.
    const Case cases[] = {
        {"Bad <b>\"host\"</b> & more", "http://h/a?x=1&y=2"},
        {"x", "http://h/\"><script>alert(1)</script>"},
        {"</p><script>alert(1)</script>", "http://h/'onmouseover='alert(1)"},
        {"&lt;already escaped&gt;", "http://h/a?b=&amp;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.retry);
        const auto retry = Url::parse(c.retry);
        ASSERT_TRUE(retry);
        const std::string page = ErrorPage::html(c.description, *retry);
        // The page has no script or bold text of its own, so a match could come only from the
        // description or the address.
        EXPECT_EQ(page.find("<script"), std::string::npos) << page;
        EXPECT_EQ(page.find("<b>"), std::string::npos) << page;
        const ShownPage shown = read(page);
        // Finding no raw tags is not enough: the text must also read back unchanged, with nothing
        // dropped or escaped twice.
        EXPECT_EQ(shown.message, c.description) << page;
        // Compared with the parsed address, since parsing can rewrite characters of the one given.
        EXPECT_EQ(shown.tryAgain, retry->string()) << page;
        EXPECT_EQ(shown.linkText, "Try again") << page;
    }
}

TEST(ErrorPage, TriesAgainTheAddressThatFailedElseThePageShownElseTheStartPage) {
    struct Case {
        const char* name;
        LoadError::Kind kind;
        std::optional<std::string> failingUri;
        bool afterCommit;
        std::optional<std::string> current;
        std::optional<std::string> retry;  // none: no error page
    };
    // The failing address counts only before a commit and only if it parses. After a commit it is
    // passed over even when present: /books/2 failed, but /books/1 is tried again.
    const Case cases[] = {
        {"before commit: the failing address", LoadError::Kind::other, "https://{H}/books/2", false,
         "https://{H}/books/1", "https://{H}/books/2"},
        {"before commit without one: the current page", LoadError::Kind::other, std::nullopt, false,
         "https://{H}/books/1", "https://{H}/books/1"},
        {"a failing address that does not parse: the current page", LoadError::Kind::other,
         "not a url", false, "https://{H}/books/1", "https://{H}/books/1"},
        {"after commit: the current page", LoadError::Kind::other, "https://{H}/books/2", true,
         "https://{H}/books/1", "https://{H}/books/1"},
        {"no page at all: the start page", LoadError::Kind::other, std::nullopt, false,
         std::nullopt, "https://{H}/books"},
        {"cancelled", LoadError::Kind::cancelled, "https://{H}/books/2", false,
         "https://{H}/books/1", std::nullopt},
        {"refused or turned into a download", LoadError::Kind::interruptedByPolicyChange,
         "https://{H}/books/2", false, "https://{H}/books/1", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ErrorPage errorPage;
        const LoadError error{
            c.kind, "Could not connect",
            c.failingUri ? std::optional<std::string>(siteText(*c.failingUri)) : std::nullopt,
            c.afterCommit};
        const auto current = c.current ? std::optional<Url>(siteUrl(*c.current)) : std::nullopt;
        const auto page = errorPage.show(error, current, siteUrl("https://{H}/books"));
        if (!c.retry) {
            // No page was made, so the commit that follows belongs to some other page and must not
            // make a retry available.
            EXPECT_FALSE(page);
            errorPage.pageCommitted();
            EXPECT_FALSE(errorPage.retryWhenNetworkReturns());
            continue;
        }
        ASSERT_TRUE(page);
        EXPECT_EQ(read(*page).message, "Could not connect");
        EXPECT_EQ(read(*page).tryAgain, siteText(*c.retry));
        // Stands for the error page itself appearing. Until then no retry is given out.
        errorPage.pageCommitted();
        EXPECT_EQ(errorPage.retryWhenNetworkReturns(), siteUrl(*c.retry));
    }
}

TEST(ErrorPage, RetriesOnlyWhileShowingAndOnlyOnce) {
    // Names no failing address, so the retry falls back to the current page, /books/7.
    const LoadError offline{LoadError::Kind::other, "Offline", std::nullopt, false};
    const Url start = siteUrl("https://{H}/books");
    const Url page = siteUrl("https://{H}/books/7");

    ErrorPage shownOnce;
    shownOnce.show(offline, page, start);
    // Being refused here does not use up the retry, which is still given out after the commit.
    EXPECT_FALSE(shownOnce.retryWhenNetworkReturns()) << "not before the error page shows";
    shownOnce.pageCommitted();
    EXPECT_TRUE(shownOnce.isShowing());
    EXPECT_EQ(shownOnce.retryWhenNetworkReturns(), page);
    EXPECT_FALSE(shownOnce.retryWhenNetworkReturns()) << "only once";

    ErrorPage leftBehind;
    leftBehind.show(offline, page, start);
    leftBehind.pageCommitted();
    // The first commit was the error page's own, so a second one means that the user has moved on.
    leftBehind.pageCommitted();  // another page is shown
    EXPECT_FALSE(leftBehind.isShowing());
    EXPECT_FALSE(leftBehind.retryWhenNetworkReturns());
}

// The window loads the error page in its view and tries again when told the network is back.
class LoadErrorTest : public test::ControllerFixture {
protected:
    void SetUp() override { controller = open("https://{H}/books/1"); }

    void fail(LoadError::Kind kind, const std::string& description,
              std::optional<std::string> failingUri) {
        // The last value says that the failure came before a commit, so the failing address is the
        // one to retry.
        webView->pageLoad().webViewDidFailLoad(
            LoadError{kind, description, std::move(failingUri), false});
    }

    std::unique_ptr<StudioWindowController> controller;
};

TEST_F(LoadErrorTest, RetriesOnceWhenTheNetworkComesBack) {
    fail(LoadError::Kind::other, "Offline", siteText("https://{H}/books/7"));
    ASSERT_EQ(webView->htmlLoads().size(), 1u);
    EXPECT_EQ(read(webView->htmlLoads()[0]).tryAgain, siteText("https://{H}/books/7"));
    // Opening the window may already have loaded pages, so later checks are relative to this
    // count.
    const size_t loads = webView->loads().size();

    controller->networkBecameAvailable();
    // Has to hold before back() is read on the next line.
    ASSERT_EQ(webView->loads().size(), loads + 1);
    EXPECT_EQ(webView->loads().back().url.string(), siteText("https://{H}/books/7"));

    controller->networkBecameAvailable();
    EXPECT_EQ(webView->loads().size(), loads + 1) << "only once";
}

TEST_F(LoadErrorTest, ShowsNothingForACancelledLoadAndDoesNotRetryAnotherPage) {
    fail(LoadError::Kind::cancelled, "Stopped", siteText("https://{H}/books/2"));
    EXPECT_TRUE(webView->htmlLoads().empty());

    fail(LoadError::Kind::other, "Offline", siteText("https://{H}/books/7"));
    // Moves on to another page and commits it, which must drop the retry of /books/7.
    webView->navigate(siteText("https://{H}/books/8"));
    webView->pageLoad().webViewDidCommit();
    // Counted after the navigation, so a difference below could come only from the network's
    // return.
    const size_t loads = webView->loads().size();
    controller->networkBecameAvailable();
    EXPECT_EQ(webView->loads().size(), loads);
}

}  // namespace
}  // namespace quorla
