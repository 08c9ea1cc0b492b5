/*
 * Checks how a Site is chosen from the command line and how it then judges URLs. The first tests
 * build a Site from an argument list and compare its base and start URLs, or ask several sites
 * about one URL. The others take the production site and run a table of URLs through isStudio()
 * and classify(), whose result carries the kind, onSite() and staysInApp(). Table URLs written
 * with "{H}" or "{HU}" go through siteText() or siteUrl() before they are parsed, so the
 * expectations hold for whichever host the build was configured with.
 */
#include "core/Site.h"

#include <gtest/gtest.h>

#include "TestUrls.h"
#include "config/StudioConfig.h"
#include "glib/GText.h"

namespace quorla {
namespace {

using Kind = ClassifiedUrl::Kind;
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

// The configured origin must carry no path, not even "/". With a trailing slash, appending
// "/books" to its text would give "//books", and the expectations built that way in these tests
// would no longer match.
TEST(Site, ProductionIsAnHttpsOrigin) {
    const Url& production = Site::production();
    EXPECT_EQ(production.scheme(), "https");
    // siteText() dereferences this host without checking it, so the tables that use "{H}" depend
    // on it being present.
    EXPECT_TRUE(production.host());
    EXPECT_EQ(production.encodedPath(), "");
    EXPECT_EQ(Site(production).startURL().string(), production.string() + "/books");
}

// Each site classifies against its own host, whatever other sites exist in the process.
TEST(Site, SitesInOneProcessAreIndependent) {
    // All three sites are alive at once and are asked about the same URL, so a host kept in shared
    // state would make at least one of the answers below wrong.
    const Site local = Site::fromArguments({"quorla-studio", "--url", "http://127.0.0.1:8080"});
    const Site other = Site::fromArguments({"quorla-studio", "--url", "http://127.0.0.2:9"});
    const Site production = Site::fromArguments({"quorla-studio"});
    const auto localBlog = Url::parse("http://127.0.0.1:8080/blog");
    EXPECT_TRUE(local.isStudio(localBlog));
    EXPECT_FALSE(other.isStudio(localBlog));
    EXPECT_FALSE(production.isStudio(localBlog));
    EXPECT_EQ(local.classify(*localBlog).kind, Kind::publicPage);
    EXPECT_EQ(other.classify(*localBlog).kind, Kind::outside);
    // A "--url" site replaces production instead of adding to it, so the local site does not
    // recognise production's own pages.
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
        {"https://{H}/books", true},      {"https://www.{H}/books", true},
        {"https://{HU}/", true},          {"https://WWW.{HU}/", true},
        {"HTTPS://Www.{HU}/books", true}, {"http://{H}/books", true},
        {"http://{H}:8443/books", true},  {"https://user@{H}/x", true},
        {"https://www.www.{H}/", false},  {"https://app.{H}/", false},
        {"https://not{H}/", false},       {"https://{H}.evil.example/", false},
        {"mailto:someone@{H}", false},
    };
    for (const auto& c : cases) {
        const std::string text = siteText(c.url);
        SCOPED_TRACE(text);
        // isStudio() and onSite() are held to the same expected value in each row, so the two ways
        // of asking cannot drift apart.
        EXPECT_EQ(site.isStudio(Url::parse(text)), c.site);
        // The parse result is dereferenced unchecked, so each row added to the table must be a URL
        // that parses.
        EXPECT_EQ(site.classify(*Url::parse(text)).onSite(), c.site);
    }
    // A missing URL is simply not the studio's, which lets callers hand over the result of
    // Url::parse() as it is.
    EXPECT_FALSE(site.isStudio(std::nullopt));
}

TEST(Site, StaysInApp) {
    const Site site = test::productionSite();
    // The hosts are taken from the list itself. The list must hold at least six entries for index
    // 5 to exist, and the order of its entries decides which hosts are tested here.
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
        EXPECT_EQ(site.classify(*Url::parse(text)).staysInApp(), c.staysInApp);
    }
}

// Each URL has one kind, which every rule of a decision reads.
TEST(Site, ClassifiesEachUrlOnce) {
    const Site site = test::productionSite();
    const std::string signInHost = Site::inAppHosts().front();
    struct Case {
        std::string url;
        Kind kind;
    };
    // App routes match by whole path segments and in exact case: "/books/42/edit" is under
    // "/books", but "/bookshelf" and "/Books" are public pages. Queries and fragments do not
    // count, so "/blog?books" stays public. Url::path() drops just one trailing slash, turning
    // "/studio//" into "/studio/", yet that row must still be a landing page. On an in-app host
    // the site's routes mean nothing, so "/blog" there is Kind::inAppHost.
    const Case cases[] = {
        {"https://{H}", Kind::landing},
        {"https://{H}/", Kind::landing},
        {"https://{H}/start/", Kind::landing},
        {"https://{H}/studio//", Kind::landing},
        {"https://{H}/studio?x=1#y", Kind::landing},
        {"https://{H}/books", Kind::app},
        {"https://{H}/books/", Kind::app},
        {"https://{H}/books/42/edit", Kind::app},
        {"https://{H}/r/abc", Kind::app},
        {"https://{H}/api/x", Kind::app},
        {"https://www.{H}/dev", Kind::app},
        {"https://{H}/bookshelf", Kind::publicPage},
        {"https://{H}/Books", Kind::publicPage},
        {"https://{H}/blog", Kind::publicPage},
        {"https://{H}/blog?books", Kind::publicPage},
        {"https://{H}/%62ooks", Kind::app},  // the path is compared decoded
        {"https://{H}/api/auth/google", Kind::signIn},
        {"https://" + signInHost + "/blog", Kind::inAppHost},
        {"about:blank", Kind::document},
        {"blob:https://{H}/1f0c", Kind::document},
        {"data:text/html,hi", Kind::document},
        {"javascript:alert(1)", Kind::outside},
        {"https://example.com/", Kind::outside},
        {"mailto:someone@{H}", Kind::outside},
        // A site host decides before the scheme: the site's rules apply to its pages.
        {"data://{H}/blog", Kind::publicPage},
        // Scheme and host in any case are the same URL's; the path is not.
        {"HTTPS://{HU}/", Kind::landing},
        {"hTTps://WWW.{HU}/books/1", Kind::app},
        {"HTTPS://{HU}/BOOKS", Kind::publicPage},
        {"HTTPS://{HU}/blog", Kind::publicPage},
        {"HTTPS://{HU}/api/auth/google", Kind::signIn},
        {"HTTPS://" + glib::asciiUppercase(signInHost) + "/", Kind::inAppHost},
        {"ABOUT:blank", Kind::document},
        {"JavaScript:alert(1)", Kind::outside},
    };
    for (const auto& c : cases) {
        const std::string text = siteText(c.url);
        SCOPED_TRACE(text);
        const Url url = *Url::parse(text);
        const ClassifiedUrl classified = site.classify(url);
        EXPECT_EQ(classified.kind, c.kind);
        EXPECT_EQ(classified.url, url) << "the URL is kept as it came";
    }
}

TEST(Site, RecognisesProviderSignInStartPaths) {
    const Site site = test::productionSite();
    struct Case {
        std::string url;
        bool signIn;
    };
    // The provider is compared after decoding, so "%67oogle" matches "google", but in exact case,
    // so "Google" does not. A "link" parameter matters when its value is 1, and it need not come
    // first: "link=2&link=1" is refused, while "link=0" and a bare "link" still count as signing
    // in.
    const Case cases[] = {
        {"https://{H}/api/auth/google", true},
        {"https://{H}/api/auth/apple", true},
        {"https://{H}/api/auth/facebook", true},
        {"https://{H}/api/auth/google/", true},
        {"https://www.{H}/api/auth/google?next=/books", true},
        {"http://{H}:8080/api/auth/google", true},
        {"https://{H}/api/auth/%67oogle", true},
        {"https://{H}/api/auth/Google", false},
        {"https://{H}/api/auth/github", false},
        {"https://{H}/api/auth", false},
        {"https://example.com/api/auth/google", false},
        // Linking an account from inside the studio stays in the window.
        {"https://{H}/api/auth/google?link=1", false},
        {"https://{H}/api/auth/google?link=0", true},
        {"https://{H}/api/auth/google?link", true},
        {"https://{H}/api/auth/google?link=2&link=1", false},
    };
    for (const auto& c : cases) {
        const std::string text = siteText(c.url);
        SCOPED_TRACE(text);
        // A false row says only that the kind is not signIn. It does not pin which other kind the
        // URL gets.
        EXPECT_EQ(site.classify(*Url::parse(text)).kind == Kind::signIn, c.signIn);
    }
}

}  // namespace
}  // namespace quorla
