#include <gtest/gtest.h>

#include "ControllerFixture.h"

namespace quorla {
namespace {

using test::siteText;

constexpr const char* head =
    "<!doctype html><meta charset=\"utf-8\"><title>Can't reach Quorla</title>\n"
    "<style>\n"
    "  body{font:15px -apple-system,system-ui;display:grid;place-items:center;height:100vh;"
    "margin:0;background:#16161a;color:#eee}\n"
    "  main{text-align:center;max-width:420px} p{color:#aaa} "
    "a{display:inline-block;margin-top:12px;padding:8px 16px;border-radius:8px;"
    "background:#3b6cff;color:#fff;text-decoration:none}\n"
    "</style>\n"
    "<main><h2>Can't reach Quorla Studio</h2><p>";

std::string errorPage(const std::string& description, const std::string& retry) {
    return head + description + "</p><a href=\"" + retry + "\">Try again</a></main>";
}

class LoadErrorTest : public test::ControllerFixture {
protected:
    void SetUp() override { controller = open("https://{H}/books/1"); }

    void fail(LoadError::Kind kind, const std::string& description,
              std::optional<std::string> failingUri, bool afterCommit) {
        webView->observer().webViewDidFailLoad(
            LoadError{kind, description, failingUri, afterCommit});
    }

    std::unique_ptr<StudioWindowController> controller;
};

TEST_F(LoadErrorTest, ShowsTheErrorPageWithTheAddressToTryAgain) {
    struct Case {
        const char* name;
        LoadError::Kind kind;
        std::optional<std::string> failingUri;
        bool afterCommit;
        bool hasPage;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"before commit: the failing address", LoadError::Kind::other, "https://{H}/books/2", false,
         true, errorPage("Could not connect", siteText("https://{H}/books/2"))},
        {"before commit without one: the current page", LoadError::Kind::other, std::nullopt, false,
         true, errorPage("Could not connect", siteText("https://{H}/books/1"))},
        {"after commit: the current page", LoadError::Kind::other, "https://{H}/books/2", true,
         true, errorPage("Could not connect", siteText("https://{H}/books/1"))},
        {"no page at all: the start page", LoadError::Kind::other, std::nullopt, false, false,
         errorPage("Could not connect", siteText("https://{H}/books"))},
        {"cancelled", LoadError::Kind::cancelled, "https://{H}/books/2", false, true, std::nullopt},
        {"refused or turned into a download", LoadError::Kind::interruptedByPolicyChange,
         "https://{H}/books/2", false, true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto fresh = open("https://{H}/books/1");
        if (!c.hasPage) {
            webView->forgetUri();
        }
        fail(c.kind, "Could not connect",
             c.failingUri ? std::optional<std::string>(siteText(*c.failingUri)) : std::nullopt,
             c.afterCommit);
        if (c.expected) {
            ASSERT_EQ(webView->htmlLoads().size(), 1u);
            EXPECT_EQ(webView->htmlLoads()[0], *c.expected);
        } else {
            EXPECT_TRUE(webView->htmlLoads().empty());
        }
    }
}

TEST_F(LoadErrorTest, EscapesTheAddressAndTheDescription) {
    // The engine's description can quote the address, which the page chose.
    fail(LoadError::Kind::other, "Bad <b>\"host\"</b> & more", "http://h/a?x=1&y=2", false);
    ASSERT_EQ(webView->htmlLoads().size(), 1u);
    EXPECT_EQ(webView->htmlLoads()[0],
              errorPage("Bad &lt;b>&quot;host&quot;&lt;/b> &amp; more", "http://h/a?x=1&amp;y=2"));

    // Quotes in an address cannot end the attribute.
    auto other = open("https://{H}/books/1");
    fail(LoadError::Kind::other, "x", "http://h/\"><script>", false);
    ASSERT_EQ(webView->htmlLoads().size(), 1u);
    const std::string& page = webView->htmlLoads()[0];
    const std::string href = page.substr(page.find("<a href=\"") + 9);
    EXPECT_EQ(href.substr(0, href.find('"')).find_first_of("<\""), std::string::npos) << page;
}

TEST_F(LoadErrorTest, RetriesOnceWhenTheNetworkComesBack) {
    fail(LoadError::Kind::other, "Offline", siteText("https://{H}/books/7"), false);
    ASSERT_EQ(webView->htmlLoads().size(), 1u);
    const size_t loads = webView->loads().size();

    controller->networkBecameAvailable();
    ASSERT_EQ(webView->loads().size(), loads + 1);
    EXPECT_EQ(webView->loads().back().url.string(), siteText("https://{H}/books/7"));

    controller->networkBecameAvailable();
    EXPECT_EQ(webView->loads().size(), loads + 1) << "only once";
}

TEST_F(LoadErrorTest, DoesNotRetryOnceAnotherPageIsShown) {
    fail(LoadError::Kind::other, "Offline", siteText("https://{H}/books/7"), false);
    webView->navigate(siteText("https://{H}/books/8"));
    webView->observer().webViewDidCommit();
    const size_t loads = webView->loads().size();
    controller->networkBecameAvailable();
    EXPECT_EQ(webView->loads().size(), loads);
}

}  // namespace
}  // namespace quorla
