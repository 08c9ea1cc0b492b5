/*
 * Drives a window's loads with a fake clock and checks when the wait for a page ends and what the
 * window shows then. Each test opens a controller on a fake web view, moves time on with
 * letTimePass, and plays the engine by calling the view's page-load callbacks. A load left
 * unanswered for 60 seconds is stopped and replaced by the time-out page; a commit, a cancellation
 * or a failure before that ends the wait. The tests then count the stops and the error pages,
 * since a late timer would show up as one too many.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "ControllerFixture.h"
#include "TestUrls.h"
#include "core/ErrorPage.h"
#include "core/LoadTimeout.h"

namespace quorla {
namespace {

using namespace std::chrono_literals;
using test::siteText;
using test::siteUrl;

// A load of the application's own that shows nothing within its minute ends on the error page,
// as a dead connection does; whatever the window shows first ends the wait.
class LoadTimeoutTest : public test::ControllerFixture {
protected:
    // Builds the whole expected page with the same ErrorPage::html, so a comparison checks both
    // the message and the address the page is about. The vector form also checks that it was shown
    // exactly once.
    static std::vector<std::string> timedOut(const std::string& pattern) {
        return {ErrorPage::html("The request timed out.", siteUrl(pattern))};
    }

    // The form field makes this a real form post, which the engine sends from a page of its own
    // before the site answers.
    static PageRequest post(const std::string& pattern) {
        PageRequest request{siteUrl(pattern)};
        request.method = "POST";
        request.formFields = {{"code", "1"}};
        return request;
    }
};

// The engine may tell of the failure of the load it was made to stop at once, or never:
// either way the window tells of one failure, the time-out.
TEST_F(LoadTimeoutTest, ALoadThatShowsNothingInItsTimeIsStoppedAndEndsOnTheErrorPage) {
    for (const bool engineTellsOfTheStop : {false, true}) {
        SCOPED_TRACE(engineTellsOfTheStop);
        const auto controller = open("https://{H}/books/1");
        webView->failsWhenStopped = engineTellsOfTheStop;
        // One second short of the limit nothing may have happened; the next second makes it 60.
        // The pair pins the limit from both sides.
        windowSystem.letTimePass(59s);
        EXPECT_EQ(webView->stops(), 0);
        EXPECT_TRUE(webView->htmlLoads().empty());

        windowSystem.letTimePass(1s);
        EXPECT_EQ(webView->stops(), 1);
        EXPECT_EQ(webView->htmlLoads(), timedOut("https://{H}/books/1"));

        // Long enough for a timer that was started again to fire, and for a reported stop to have
        // led to a second error page.
        windowSystem.letTimePass(10min);
        EXPECT_EQ(webView->stops(), 1) << "given up once";
        EXPECT_EQ(webView->htmlLoads().size(), 1u);
    }
}

TEST_F(LoadTimeoutTest, WhatTheWindowShowsInTimeEndsTheWait) {
    struct Case {
        const char* name;
        std::function<void(fake::FakeWebView&)> inTime;
        // The error pages shown by the end.
        size_t errorPages;
    };
    // Each event comes 30 seconds into the wait. A commit or a cancellation leaves no error page,
    // while a failure of another kind shows one of its own, which must not be the time-out's.
    const Case cases[] = {
        {"the page commits", [](fake::FakeWebView& view) { view.pageLoad().webViewDidCommit(); },
         0},
        {"the load is stopped (Stop, or a link followed meanwhile)",
         [](fake::FakeWebView& view) {
             view.pageLoad().webViewDidFailLoad(
                 {LoadError::Kind::cancelled, "Load cancelled", std::nullopt, false});
         },
         0},
        {"the engine gives up first",
         [](fake::FakeWebView& view) {
             view.pageLoad().webViewDidFailLoad(
                 {LoadError::Kind::other, "Could not connect", std::nullopt, false});
         },
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto controller = open("https://{H}/books/1");
        windowSystem.letTimePass(30s);
        c.inTime(*webView);
        // Carries the clock far past the minute, so a wait that was not ended would stop the load
        // and add a page.
        windowSystem.letTimePass(10min);
        EXPECT_EQ(webView->stops(), 0);
        ASSERT_EQ(webView->htmlLoads().size(), c.errorPages);
        for (const auto& page : webView->htmlLoads()) {
            EXPECT_EQ(page.find("The request timed out."), std::string::npos);
        }
    }
}

TEST_F(LoadTimeoutTest, ANewLoadHasATimeOfItsOwn) {
    const auto controller = open("https://{H}/books/1");
    windowSystem.letTimePass(50s);
    controller->webView().load(siteUrl("https://{H}/books/2"));
    // Now 100 seconds after the first load but only 50 after the second. The first wait would have
    // ended at 60, so it must have been dropped when the second load began. Ten more seconds
    // complete the second one's minute.
    windowSystem.letTimePass(50s);
    EXPECT_TRUE(webView->htmlLoads().empty()) << "the first load's minute is not the second's";
    windowSystem.letTimePass(10s);
    EXPECT_EQ(webView->htmlLoads(), timedOut("https://{H}/books/2"));
}

// The engine posts only from a page: that page showing is not the post's answer.
TEST_F(LoadTimeoutTest, APostWaitsForTheSitesAnswer) {
    for (const bool answered : {false, true}) {
        SCOPED_TRACE(answered);
        const auto controller = open("https://{H}/books/1");
        // Ends the wait of the opening page, so that the post's wait is the only one left running.
        webView->pageLoad().webViewDidCommit();
        controller->webView().load(post("https://{H}/api/desktop/redeem"));
        // The page the form is sent from has appeared. If this counted as a commit, the wait would
        // end here and the unanswered round would never time out.
        webView->pageLoad().webViewDidCommitPostForm();
        windowSystem.letTimePass(30s);
        if (answered) {
            webView->pageLoad().webViewDidCommit();
        }
        windowSystem.letTimePass(30s);
        EXPECT_EQ(webView->htmlLoads(), answered ? std::vector<std::string>()
                                                 : timedOut("https://{H}/api/desktop/redeem"));
    }
}

TEST_F(LoadTimeoutTest, TheApplicationCanGiveEveryLoadAShorterTime) {
    // Set before the window opens, because the first load starts its wait on opening.
    services.loadTimeLimit = 3s;
    const auto controller = open("https://{H}/books/1");
    windowSystem.letTimePass(3s);
    EXPECT_EQ(webView->htmlLoads(), timedOut("https://{H}/books/1"));
}

}  // namespace
}  // namespace quorla
