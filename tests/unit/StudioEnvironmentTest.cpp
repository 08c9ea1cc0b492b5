/*
 * Checks the static functions of StudioEnvironment, which judge URLs without being given a site.
 * chooseBaseURL is a plain function from an argument list to a base URL, so its table can run in
 * one process. The others, startURL, isStudio, staysInApp and route, take no base, and their
 * expected results hold for a process whose base is production. Table URLs go through siteText
 * first and are then parsed.
 */
#include "core/StudioEnvironment.h"

#include <gtest/gtest.h>

#include "TestUrls.h"
#include "config/StudioConfig.h"

namespace quorla {
namespace {

using StudioEnvironment::Route;
using test::siteText;
using test::siteUrl;

TEST(StudioEnvironment, ChoosesTheBaseUrlFromTheFirstUrlArgument) {
    const std::string production(config::productionOrigin);
    struct Case {
        std::vector<std::string> arguments;
        std::string base;
    };
    const Case cases[] = {
        {{"quorla-studio"}, production},
        {{"quorla-studio", "--url", "http://127.0.0.1:8080"}, "http://127.0.0.1:8080"},
        {{"quorla-studio", "--url", "http://h/app?x=1"}, "http://h/app?x=1"},
        // Parses without a host.
        {{"quorla-studio", "--url", "localhost:8080"}, production},
        {{"quorla-studio", "--url", "127.0.0.1:8080"}, production},
        {{"quorla-studio", "--url"}, production},
        {{"quorla-studio", "--url", "not a url"}, production},
        // Only the separate form counts, and only the first "--url".
        {{"quorla-studio", "--url=http://127.0.0.1:8080"}, production},
        {{"quorla-studio", "--URL", "http://127.0.0.1:8080"}, production},
        {{"quorla-studio", "--url", "localhost:1", "--url", "http://127.0.0.1:2"}, production},
        {{"quorla-studio", "--url", "http://127.0.0.1:1", "--url", "http://127.0.0.1:2"},
         "http://127.0.0.1:1"},
        // The executable's own path is an argument like the others.
        {{"--url", "http://127.0.0.1:3"}, "http://127.0.0.1:3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        // Looks only at the returned URL. Nothing here relies on the choice being remembered for
        // later calls.
        EXPECT_EQ(StudioEnvironment::chooseBaseURL(c.arguments).string(), c.base);
    }
}

TEST(StudioEnvironment, ProductionIsAnHttpsOrigin) {
    const Url& production = StudioEnvironment::production();
    EXPECT_EQ(production.scheme(), "https");
    EXPECT_TRUE(production.host());
    EXPECT_EQ(production.encodedPath(), "");
    // startURL has no parameter, so this comparison needs the test process itself to be on
    // production.
    EXPECT_EQ(StudioEnvironment::startURL().string(), production.string() + "/books");
}

TEST(StudioEnvironment, SiteHosts) {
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
        EXPECT_EQ(StudioEnvironment::isStudio(Url::parse(text)), c.site);
    }
    // Callers may pass the result of a failed parse straight in and get false.
    EXPECT_FALSE(StudioEnvironment::isStudio(std::nullopt));
}

TEST(StudioEnvironment, StaysInApp) {
    // Position 5 must exist, as operator[] does not check the range. Inserting a host before it
    // silently moves the row to another host.
    const std::string signInHost = StudioEnvironment::inAppHosts().front();
    const std::string paymentHost = StudioEnvironment::inAppHosts()[5];
    struct Case {
        std::string url;
        bool staysInApp;
    };
    // A URL of the site stays even if its route is web: "/blog" is true here and Route::web in the
    // table of routes. The two answers are independent, and staying does not mean that the page
    // belongs to the application.
    const Case cases[] = {
        {"about:blank", true},
        {"blob:https://{H}/1f0c", true},
        {"data:text/html,hi", true},
        {"https://{H}/books", true},
        {"https://{H}/blog", true},  // a site URL, whatever its route
        {"https://" + signInHost + "/signin", true},
        {"https://" + paymentHost + "/c/pay", true},
        {"HTTPS://" + signInHost + "/", true},
        {"ABOUT:blank", false},  // the scheme is compared as written
        {"https://sub." + signInHost + "/", false},
        {"mailto:someone@example.com", false},
        {"https://example.com/", false},
    };
    for (const auto& c : cases) {
        const std::string text = siteText(c.url);
        SCOPED_TRACE(text);
        EXPECT_EQ(StudioEnvironment::staysInApp(Url::parse(text)), c.staysInApp);
    }
    // Nothing to show means nothing stays: the empty case is false and not an error.
    EXPECT_FALSE(StudioEnvironment::staysInApp(std::nullopt));
}

TEST(StudioEnvironment, Routes) {
    struct Case {
        std::string url;
        Route route;
    };
    // The order of the rules shows in the rows: an off-site host is app before its path is looked
    // at, so "/blog" on a listed host is app while the site's own "/blog" is web. On the site a
    // path that is neither home nor an app path falls to web, as "/bookshelf" does. "/blog?books"
    // shows that the query cannot make a path match.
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
        {"https://" + StudioEnvironment::inAppHosts().front() + "/blog", Route::app},
        {"https://example.com/", Route::app},
    };
    for (const auto& c : cases) {
        const std::string text = siteText(c.url);
        SCOPED_TRACE(text);
        // The parse result is dereferenced without a check, so a new row must be a URL that
        // parses.
        EXPECT_EQ(StudioEnvironment::route(*Url::parse(text)), c.route);
    }
}

}  // namespace
}  // namespace quorla
