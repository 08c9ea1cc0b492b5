// Launching: the first window, the single instance, and a second launch.
#include <gtest/gtest.h>

#include "MainLoop.h"
#include "StudioHarness.h"
#include "Subprocess.h"
#include "core/Bridge.h"
#include "glib/GUniquePtr.h"

namespace quorla::e2e {
namespace {

// True once the request arrives; beaconFor() holds only after the page has also loaded.
bool anyRequestFor(const std::string& path) {
    return !StudioHarness::requestsFor(path).empty();
}

// Pages of the site report their load event, whatever engine shows them.
bool beaconFor(const std::string& pagePath) {
    // With no characters exempted, slashes are escaped too: "/books/abc" gives the query
    // "path=%2Fbooks%2Fabc".
    const glib::GUniquePtr<char> escaped(g_uri_escape_string(pagePath.c_str(), nullptr, TRUE));
    const std::string query = std::string("path=") + escaped.get();
    for (const auto& request : StudioHarness::requestsFor("/beacon/loaded")) {
        // The whole query has to match, so a beacon from "/books/abc" does not count as one for
        // "/books".
        if (request.query == query) {
            return true;
        }
    }
    return false;
}

TEST(Launch, PlainLaunchOpensOneWindowOnMyBooksWithTheDesktopToken) {
    StudioHarness studio;
    studio.launch();

    // This wait ends at the first moment there is one window, so the count is taken again after
    // the queue is drained, when a second window would show up.
    ASSERT_TRUE(waitUntil([&] { return studio.windows().size() == 1; }));
    auto& controller = *studio.windows().front();
    ASSERT_TRUE(StudioHarness::waitForPage(controller, "/books"));
    drainPending();  // the launch's own queued work has run by now
    EXPECT_EQ(studio.windows().size(), 1u);

    const auto requests = StudioHarness::requestsFor("/books");
    ASSERT_EQ(requests.size(), 1u);
    const std::string userAgent = requests.front().headers.at("user-agent");
    // The sanitized run builds without a version: there it ends in "QuorlaDesktop/dev".
    EXPECT_TRUE(userAgent.ends_with(" QuorlaDesktop/" + Bridge::appVersion())) << userAgent;
}

TEST(Launch, TheBinaryShowsTheSiteNamedWithUrlAndKeepsItsCookiesAcrossRuns) {
    const std::vector<std::string> command = {QUORLA_STUDIO_BINARY, "--url",
                                              StudioHarness::siteUrl("")};
    {
        Subprocess first(command);
        // The load beacon comes after the page's response, so the site's cookie has reached this
        // run before it is told to quit.
        ASSERT_TRUE(waitUntil([] { return beaconFor("/books"); })) << "no page loaded";
        EXPECT_TRUE(first.running());
        EXPECT_EQ(StudioHarness::requestsFor("/books").size(), 1u) << "exactly one window";
        const auto request = StudioHarness::requestsFor("/books").front();
        EXPECT_EQ(request.headers.count("cookie"), 0u) << "a fresh profile";
        first.terminate();
        // The first run has to be gone before the second starts, or the second would hand over to
        // it and exit without loading a page of its own.
        ASSERT_EQ(first.wait(), 0) << "a quit signal ends the application cleanly";
    }
    // Otherwise the first run's request would end the wait below at once, and front() would return
    // that request, which carried no cookie.
    StudioHarness::site().clearRequests();
    {
        Subprocess second(command);
        // The request alone is enough here, as the cookie is read from its headers; nothing
        // depends on the page finishing.
        ASSERT_TRUE(waitUntil([] { return anyRequestFor("/books"); }));
        const auto request = StudioHarness::requestsFor("/books").front();
        ASSERT_EQ(request.headers.count("cookie"), 1u) << "the cookie the site set last run";
        EXPECT_NE(request.headers.at("cookie").find("studio_visitor="), std::string::npos);
    }
}

TEST(Launch, ALinkGivenAtLaunchOpensOnlyItsWindow) {
    Subprocess studio({QUORLA_STUDIO_BINARY, "--url", StudioHarness::siteUrl(""),
                       "quorla://books/abc?tab=notes"});
    // Waiting for the load leaves time for a start window to ask for "/books" as well, and means
    // front() below has a request to return.
    ASSERT_TRUE(waitUntil([] { return beaconFor("/books/abc"); }));
    EXPECT_EQ(StudioHarness::requestsFor("/books/abc").front().query, "tab=notes");
    EXPECT_TRUE(StudioHarness::requestsFor("/books").empty()) << "no start window as well";
}

TEST(Launch, RunsWithoutASessionBus) {
    // The address names a socket that does not exist, so connecting to the bus fails. The variable
    // is set for the child process alone.
    Subprocess studio({QUORLA_STUDIO_BINARY, "--url", StudioHarness::siteUrl("")},
                      {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus"}});
    EXPECT_TRUE(waitUntil([] { return beaconFor("/books"); }));
    // A loaded page is not enough: the process must also have outlived the failed connection.
    EXPECT_TRUE(studio.running());
}

TEST(Launch, ASecondLaunchReachesTheRunningInstanceAndReopensOnlyWithoutVisibleWindows) {
    StudioHarness studio;
    studio.launch();
    ASSERT_TRUE(waitUntil([&] { return studio.windows().size() == 1; }));
    ASSERT_TRUE(StudioHarness::waitForPage(*studio.windows().front(), "/books"));
    drainPending();

    // A window is visible: the second launch only brings the application forward. Its
    // own --url names another site, which the running instance does not take.
    Subprocess again({QUORLA_STUDIO_BINARY, "--url", "http://127.0.0.1:9"});
    ASSERT_EQ(again.wait(), 0) << "a second launch hands over and exits";
    // Work queued by the second launch runs before the count, so a window it wrongly opened would
    // be seen.
    drainPending();
    EXPECT_EQ(studio.windows().size(), 1u);

    gtk_window_close(StudioHarness::window(*studio.windows().front()).window());
    // Closing is a request that the main loop carries out, so the window may still be listed when
    // the call above returns.
    ASSERT_TRUE(waitUntil([&] { return studio.windows().empty(); }));
    drainPending();
    EXPECT_FALSE(studio.delegate().hasVisibleWindows()) << "still running without windows";

    Subprocess reopen({QUORLA_STUDIO_BINARY});
    ASSERT_EQ(reopen.wait(), 0);
    // Counted without a further wait: the window has to be open by the time the second process has
    // exited.
    ASSERT_EQ(studio.windows().size(), 1u);
    EXPECT_TRUE(StudioHarness::waitForPage(*studio.windows().front(), "/books"));
}

TEST(Launch, NewWindowActionOpensTheStartPage) {
    StudioHarness studio;
    studio.launch();
    ASSERT_TRUE(waitUntil([&] { return studio.windows().size() == 1; }));
    auto& first = *studio.windows().front();
    ASSERT_TRUE(StudioHarness::waitForPage(first, "/books"));
    // Moves the first window off the start page, so that "/books" in the new window cannot come
    // from copying the page of the current one.
    first.webView().load(*Url::parse(StudioHarness::siteUrl("/books/abc")));
    ASSERT_TRUE(StudioHarness::waitForPage(first, "/books/abc"));

    g_action_group_activate_action(G_ACTION_GROUP(studio.application().application()), "new-window",
                                   nullptr);
    // No wait here either: the action must have opened its window when the activation returns. The
    // new window is then the last in the list, which the next check relies on.
    ASSERT_EQ(studio.windows().size(), 2u);
    EXPECT_TRUE(StudioHarness::waitForPage(*studio.windows().back(), "/books"));
}

}  // namespace
}  // namespace quorla::e2e
