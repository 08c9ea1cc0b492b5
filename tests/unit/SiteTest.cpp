#include "core/Site.h"

#include <gtest/gtest.h>

#include "TestUrls.h"
#include "config/StudioConfig.h"
#include "glib/GText.h"

namespace quorla {
namespace {

using Route = Site::Route;
using test::siteText;
using test::siteUrl;

TEST(Site, ChoosesTheBaseUrlFromTheFirstUrlArgument) {
    const std::string production(config::productionOrigin);
    struct Case {
        std::vector<std::string> arguments;
        std::string base;
        std::string start;
    };
    const Case cases[] = {
        {{"quorla-studio"}, production, production + "/books"},
        {{"quorla-studio", "--url", "http://127.0.0.1:8080"},
         "http://127.0.0.1:8080",
         "http://127.0.0.1:8080/books"},
        {{"quorla-studio", "--url", "http://h/app?x=1"}, "http://h/app?x=1", "http://h/books"},
        // The start path replaces the base's path and query.
        {{"quorla-studio", "--url", "http://127.0.0.1:8080/x/y?q=1"},
         "http://127.0.0.1:8080/x/y?q=1",
         "http://127.0.0.1:8080/books"},
        // Parses without a host.
        {{"quorla-studio", "--url", "localhost:8080"}, production, production + "/books"},
        {{"quorla-studio", "--url", "127.0.0.1:8080"}, production, production + "/books"},
        // An empty host is no host.
        {{"quorla-studio", "--url", "http://:8080"}, production, production + "/books"},
        {{"quorla-studio", "--url", "http:///books"}, production, production + "/books"},
        {{"quorla-studio", "--url"}, production, production + "/books"},
        {{"quorla-studio", "--url", "not a url"}, production, production + "/books"},
        // Dot segments would leave "//x.example" as a path without a host: not a URL.
        {{"quorla-studio", "--url", "https:/..///x.example"}, production, production + "/books"},
        // Only the separate form counts, and only the first "--url".
        {{"quorla-studio", "--url=http://127.0.0.1:8080"}, production, production + "/books"},
        {{"quorla-studio", "--URL", "http://127.0.0.1:8080"}, production, production + "/books"},
        {{"quorla-studio", "--url", "localhost:1", "--url", "http://127.0.0.1:2"},
         production,
         production + "/books"},
        {{"quorla-studio", "--url", "localhost:8080", "--url", "http://127.0.0.1:9"},
         production,
         production + "/books"},
        {{"quorla-studio", "--url", "http://127.0.0.1:1", "--url", "http://127.0.0.1:2"},
         "http://127.0.0.1:1",
         "http://127.0.0.1:1/books"},
        // The executable's own path is an argument like the others.
        {{"--url", "http://127.0.0.1:3"}, "http://127.0.0.1:3", "http://127.0.0.1:3/books"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const Site site = Site::fromArguments(c.arguments);
        EXPECT_EQ(site.baseURL().string(), c.base);
        EXPECT_EQ(site.startURL().string(), c.start);
    }
}

TEST(Site, ProductionIsAnHttpsOrigin) {
    const Url& production = Site::production();
    EXPECT_EQ(production.scheme(), "https");
    EXPECT_TRUE(production.host());
    EXPECT_EQ(production.encodedPath(), "");
    EXPECT_EQ(Site(production).startURL().string(), production.string() + "/books");
}

// Each site classifies against its own host, whatever other sites exist in the process.
TEST(Site, SitesInOneProcessAreIndependent) {
    const Site local = Site::fromArguments({"quorla-studio", "--url", "http://127.0.0.1:8080"});
    const Site other = Site::fromArguments({"quorla-studio", "--url", "http://127.0.0.2:9"});
    const Site production = Site::fromArguments({"quorla-studio"});
    const auto localBlog = Url::parse("http://127.0.0.1:8080/blog");
    EXPECT_TRUE(local.isStudio(localBlog));
    EXPECT_FALSE(other.isStudio(localBlog));
    EXPECT_FALSE(production.isStudio(localBlog));
    EXPECT_EQ(local.route(*localBlog), Site::Route::web);
    EXPECT_EQ(other.route(*localBlog), Site::Route::app);
    EXPECT_TRUE(production.isStudio(siteUrl("https://{H}/books")));
    EXPECT_FALSE(local.isStudio(siteUrl("https://{H}/books")));
}

TEST(Site, SiteHosts) {
    const Site site = test::productionSite();
    struct Case {
        std::string url;
        bool site;
    };
    const Case cases[] = {
        {"https://{H}/books", true},
        {"https://www.{H}/books", true},
        {"https://{HU}/", true},
        {"https://WWW.{HU}/", true},
        {"http://{H}/books", true},
        {"http://{H}:8443/books", true},
        {"https://user@{H}/x", true},
        {"https://www.www.{H}/", false},
        {"https://app.{H}/", false},
        {"https://not{H}/", false},
        {"https://{H}.evil.example/", false},
        {"mailto:someone@{H}", false},
    };
    for (const auto& c : cases) {
        const std::string text = siteText(c.url);
        SCOPED_TRACE(text);
        EXPECT_EQ(site.isStudio(Url::parse(text)), c.site);
    }
    EXPECT_FALSE(site.isStudio(std::nullopt));
}

TEST(Site, StaysInApp) {
    const Site site = test::productionSite();
    const std::string signInHost = Site::inAppHosts().front();
    const std::string paymentHost = Site::inAppHosts()[5];
    struct Case {
        std::string url;
        bool staysInApp;
    };
    const Case cases[] = {
        {"about:blank", true},
        {"blob:https://{H}/1f0c", true},
        {"data:text/html,hi", true},
        {"https://{H}/books", true},
        {"https://{H}/blog", true},  // a site URL, whatever its route
        {"https://" + signInHost + "/signin", true},
        {"https://" + paymentHost + "/c/pay", true},
        {"HTTPS://" + signInHost + "/", true},
        // Scheme and host are compared in lower case, whatever the rule.
        {"ABOUT:blank", true},
        {"Blob:https://{H}/1f0c", true},
        {"DATA:text/html,hi", true},
        {"https://" + glib::asciiUppercase(signInHost) + "/signin", true},
        {"https://sub." + signInHost + "/", false},
        {"mailto:someone@example.com", false},
        {"https://example.com/", false},
    };
    for (const auto& c : cases) {
        const std::string text = siteText(c.url);
        SCOPED_TRACE(text);
        EXPECT_EQ(site.staysInApp(Url::parse(text)), c.staysInApp);
    }
    EXPECT_FALSE(site.staysInApp(std::nullopt));
}

TEST(Site, Routes) {
    const Site site = test::productionSite();
    struct Case {
        std::string url;
        Route route;
    };
    const Case cases[] = {
        {"https://{H}", Route::home},
        {"https://{H}/", Route::home},
        {"https://{H}/start/", Route::home},
        {"https://{H}/studio//", Route::home},
        {"https://{H}/studio?x=1#y", Route::home},
        {"https://{H}/books", Route::app},
        {"https://{H}/books/", Route::app},
        {"https://{H}/books/42/edit", Route::app},
        {"https://{H}/r/abc", Route::app},
        {"https://{H}/api/x", Route::app},
        {"https://www.{H}/dev", Route::app},
        {"https://{H}/bookshelf", Route::web},
        {"https://{H}/Books", Route::web},
        {"https://{H}/blog", Route::web},
        {"https://{H}/blog?books", Route::web},
        {"https://{H}/%62ooks", Route::app},  // the path is compared decoded
        {"https://" + Site::inAppHosts().front() + "/blog", Route::app},
        {"https://example.com/", Route::app},
    };
    for (const auto& c : cases) {
        const std::string text = siteText(c.url);
        SCOPED_TRACE(text);
        EXPECT_EQ(site.route(*Url::parse(text)), c.route);
    }
}

}  // namespace
}  // namespace quorla
