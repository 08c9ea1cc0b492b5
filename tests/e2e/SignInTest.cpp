// The desktop sign-in on the real engine: the provider flow runs in the "browser" (the
// test browser, registered as the desktop's http handler), which hands the callback to
// the running application through a second launch; the window redeems the code.
#include <gtest/gtest.h>

#include <chrono>

#include "MainLoop.h"
#include "StudioHarness.h"
#include "Subprocess.h"
#include "core/DesktopSignIn.h"
#include "core/QueryItems.h"

namespace quorla::e2e {
namespace {

// Each test starts with one window on /books/links, reached through links, and a browser that
// records the addresses it is asked to open. The tests then judge a sign-in by the window's bar,
// the page it lands on and the requests the site received.
class SignInTest : public testing::Test {
protected:
    SignInTest() = default;
    explicit SignInTest(std::chrono::milliseconds loadTimeLimit) : studio(loadTimeLimit) {}

    // A failed assertion here keeps the test body from running, so the tests can use links without
    // checking it.
    void SetUp() override {
        StudioHarness::installRecordingBrowser();
        studio.startWithoutWindows();
        links = &studio.openWindow("/books/links");
        ASSERT_TRUE(StudioHarness::waitForPage(*links, "/books/links"));
    }

    bool barShown(StudioWindowController& controller) {
        return StudioHarness::window(controller).signInBarShown();
    }

    // Starts a sign-in the browser will not finish by itself.
    void startHeld(StudioWindowController& controller, const std::string& provider) {
        // The next path given here, /books/abc, is the one the error pages are later expected to
        // carry. The trailing 1 makes the script's result a plain number.
        StudioHarness::evaluate(
            controller, "location.href = '/api/auth/" + provider + "?hold=1&next=/books/abc'; 1");
        // A fatal assertion in a helper leaves only the helper: the test that called it is marked
        // failed but runs on.
        ASSERT_TRUE(waitUntil([&] { return barShown(controller); }));
    }

    // The desktop hands the application a callback, as the browser would.
    static void callBack(const std::string& url) {
        // The second process has to exit before pending events are drained. Only then can a test
        // check straight away that a callback had no effect.
        Subprocess launch({QUORLA_STUDIO_BINARY, url});
        ASSERT_EQ(launch.wait(), 0);
        drainPending();
    }

    StudioHarness studio;
    StudioWindowController* links = nullptr;
};

TEST_F(SignInTest, TheCodeIsRedeemedByTheWindowWithItsVerifier) {
    StudioHarness::click(*links, "signin-link");
    ASSERT_TRUE(waitUntil([&] { return barShown(*links); }));
    GtkWindow* window = StudioHarness::window(*links).window();
    // The title is the last sign of a finished sign-in, so everything below can be checked without
    // further waiting.
    ASSERT_TRUE(waitUntil([&] {
        return std::string(gtk_window_get_title(window)) == "Signed in — Quorla Studio";
    })) << gtk_window_get_title(window)
        << "\nthe browser was asked for:\n"
        << testing::PrintToString(StudioHarness::browserUrls());
    EXPECT_FALSE(barShown(*links));

    // The browser saw the challenge, never the verifier.
    const auto browsed = StudioHarness::browserUrls();
    // At least two addresses: the first is the provider's, with the handoff and its challenge as
    // the next page, and the last is the callback with the code.
    ASSERT_GE(browsed.size(), 2u);
    EXPECT_NE(browsed.front().find("next=/api/desktop/handoff?challenge="), std::string::npos);
    EXPECT_TRUE(browsed.back().starts_with("quorla://signed-in?code="));

    const auto posts = StudioHarness::requestsFor("/api/desktop/redeem");
    ASSERT_EQ(posts.size(), 1u);
    const auto& post = posts.front();
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.headers.at("content-type"), "application/x-www-form-urlencoded");
    std::vector<std::string> names;
    std::vector<std::pair<std::string, std::string>> fields;
    // Names are sorted because their order in the post doesn't matter. The pairs stay in posted
    // order, since the byte for byte comparison below depends on it.
    for (const auto& item : QueryItems::parse(post.body)) {
        names.push_back(item.name);
        fields.emplace_back(item.name, item.value.value_or(""));
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"code", "method", "next", "verifier"}));
    // For these values the engine's form encoding is byte for byte the application's.
    EXPECT_EQ(post.body, DesktopSignIn::form(fields));
    EXPECT_NE(post.body.find("next=%2Fbooks%2Fabc"), std::string::npos) << post.body;
    EXPECT_NE(post.body.find("method=google"), std::string::npos) << post.body;

    // The site's session cookie landed in the window's store.
    links->webView().load(*Url::parse(StudioHarness::siteUrl("/books")));
    ASSERT_TRUE(StudioHarness::waitForPage(*links, "/books"));
    const auto books = StudioHarness::requestsFor("/books");
    ASSERT_FALSE(books.empty());
    EXPECT_NE(books.back().headers.at("cookie").find("studio_session="), std::string::npos);
}

// The studio's loads give up sooner: long enough for the post to reach the site on a slow
// machine, short enough not to wait the real minute.
class SignInTimeoutTest : public SignInTest {
protected:
    SignInTimeoutTest() : SignInTest(std::chrono::seconds(3)) {}
};

TEST_F(SignInTimeoutTest, ARedeemThatNeverAnswersEndsOnTheErrorPage) {
    // Set before the click, so that the very first redeem request is already left hanging.
    StudioHarness::site().unansweredPaths.insert("/api/desktop/redeem");
    StudioHarness::click(*links, "signin-link");
    ASSERT_TRUE(
        waitUntil([] { return !StudioHarness::requestsFor("/api/desktop/redeem").empty(); }));
    // The bar goes away once the code is being redeemed, without waiting for the site's answer.
    EXPECT_FALSE(barShown(*links));

    WebKitWebView* view = StudioHarness::webView(*links).view();
    // The title can be null while pages change, and waiting for loading to end keeps the scripts
    // below from running in a page about to be replaced.
    ASSERT_TRUE(waitUntil([&] {
        const char* title = webkit_web_view_get_title(view);
        return title != nullptr && std::string(title) == "Quorla Studio can't reach the studio" &&
               !webkit_web_view_is_loading(view);
    }));
    EXPECT_EQ(StudioHarness::evaluate(*links, "document.querySelector('details p').textContent"),
              "The request timed out.");
    EXPECT_EQ(StudioHarness::evaluate(*links, "document.querySelector('main a').href"),
              StudioHarness::siteUrl("/api/desktop/redeem"));
    // Still one request after the time limit: the post was not repeated, neither by the engine nor
    // by showing the error page.
    EXPECT_EQ(StudioHarness::requestsFor("/api/desktop/redeem").size(), 1u);
}

TEST_F(SignInTest, ACallbackThatCannotBeReadEndsTheSignIn) {
    startHeld(*links, "google");
    // The address carries a code, but x stands where a port number belongs, so it can't be parsed.
    // The window must go to the login page with the next path kept, and nothing may be redeemed.
    callBack("quorla://signed-in:x/?code=1");
    EXPECT_TRUE(StudioHarness::waitForPage(*links, "/login?error=desktop-sign-in&next=/books/abc"));
    EXPECT_FALSE(barShown(*links));
    EXPECT_TRUE(StudioHarness::requestsFor("/api/desktop/redeem").empty());
}

TEST_F(SignInTest, ErrorsLandOnTheSitesLoginOrRegistration) {
    StudioHarness::click(*links, "signin-error-link");
    EXPECT_TRUE(StudioHarness::waitForPage(*links, "/login?error=access-denied&next=/books/abc"));
    // The first error left the window on the login page, so the links page is loaded again for the
    // second link.
    links->webView().load(*Url::parse(StudioHarness::siteUrl("/books/links")));
    ASSERT_TRUE(StudioHarness::waitForPage(*links, "/books/links"));
    StudioHarness::click(*links, "signin-terms-link");
    EXPECT_TRUE(
        StudioHarness::waitForPage(*links, "/register?error=terms-required&next=/books/abc"));
}

// After a cancel, a callback that still arrives with a code is ignored: no redeem is posted and
// the window stays on its page.
TEST_F(SignInTest, CancelEndsItQuietly) {
    startHeld(*links, "google");
    g_signal_emit_by_name(StudioHarness::window(*links).signInBarButton(), "clicked");
    EXPECT_FALSE(barShown(*links));
    callBack("quorla://signed-in?code=late");
    EXPECT_TRUE(StudioHarness::requestsFor("/api/desktop/redeem").empty());
    EXPECT_TRUE(StudioHarness::waitForPage(*links, "/books/links"));
}

// One sign-in is pending at a time across all windows. The callback names no window, so it goes to
// the one that started last, and the first stays where it was.
TEST_F(SignInTest, ASecondSignInReplacesTheFirst) {
    auto& second = studio.openWindow("/books/links");
    ASSERT_TRUE(StudioHarness::waitForPage(second, "/books/links"));
    startHeld(*links, "google");
    startHeld(second, "apple");
    EXPECT_FALSE(barShown(*links));

    callBack("quorla://signed-in?error=access-denied");
    EXPECT_TRUE(StudioHarness::waitForPage(second, "/login?error=access-denied&next=/books/abc"));
    EXPECT_TRUE(StudioHarness::waitForPage(*links, "/books/links"));
}

TEST_F(SignInTest, ClosingTheWindowDuringASignInLoadsNothingLater) {
    startHeld(*links, "google");
    ASSERT_TRUE(studio.closeWindow(*links));
    // Cleared after the window has closed, so that any request counted below can only come from
    // the late callbacks.
    StudioHarness::site().clearRequests();
    callBack("quorla://signed-in?code=late");
    callBack("quorla://signed-in?error=late");
    EXPECT_TRUE(StudioHarness::site().requests().empty());
    // The callbacks must not open a new window either.
    EXPECT_TRUE(studio.windows().empty());
}

}  // namespace
}  // namespace quorla::e2e
