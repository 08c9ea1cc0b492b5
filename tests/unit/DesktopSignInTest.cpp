/*
 * Exercises a sign-in that leaves the application for the browser and comes back through a quorla:
 * URL. Starting one opens a rewritten provider URL whose last item carries a challenge, while the
 * window shows a bar and the shared session store holds the pending sign-in. The callback enters
 * through that store, which ends the pending sign-in at once and queues its completion; the window
 * then loads either a form post that redeems the code or an error page. Tests therefore run the
 * queue between a callback and the load it should cause.
 */
#include "core/DesktopSignIn.h"

#include <gtest/gtest.h>

#include <regex>

#include "ControllerFixture.h"
#include "core/QueryItems.h"

namespace quorla {
namespace {

using test::siteText;
using test::siteUrl;

TEST(DesktopSignInUrls, FormKeepsOnlyUnreservedCharacters) {
    // A space becomes %20, not the plus sign of ordinary form encoding, and the two UTF-8 bytes of
    // "é" are escaped one by one.
    EXPECT_EQ(DesktopSignIn::form({{"next", "/books/42"}}), "next=%2Fbooks%2F42");
    EXPECT_EQ(DesktopSignIn::form({{"v", "a b~c+d/é"}}), "v=a%20b~c%2Bd%2F%C3%A9");
    EXPECT_EQ(DesktopSignIn::form({{"code", "A-z.0_9"}, {"empty", ""}}), "code=A-z.0_9&empty=");
    EXPECT_EQ(DesktopSignIn::form({}), "");
}

TEST(DesktopSignInUrls, FormEscapesEveryOtherByte) {
    struct Case {
        std::string value;
        const char* body;
    };
    // Escaping works on bytes, so text that is not valid UTF-8 goes through it too. The last value
    // gives its length, 4, because a bare literal would end at its first zero byte.
    const Case cases[] = {
        {"!*'();:@&=+$,/?#[]", "v=%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%23%5B%5D"},
        {"100%", "v=100%25"},
        {"\xFF\xC3\x7F\t", "v=%FF%C3%7F%09"},
        {std::string("a\0b\0", 4), "v=a%00b%00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(DesktopSignIn::form({{"v", c.value}}), c.body);
    }
}

TEST(DesktopSignInUrls, VerifierAndChallengeAreS256) {
    // The example of RFC 7636, appendix B.
    EXPECT_EQ(DesktopSignIn::challenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
              "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");

    fake::FakeRandom random;
    const auto first = DesktopSignIn::makeVerifier(random);
    const auto second = DesktopSignIn::makeVerifier(random);
    ASSERT_TRUE(first && second);
    // Thirty-two bytes are 256 bits, which take 43 base64url characters at 6 bits each once the
    // padding is dropped.
    const std::regex base64url("[A-Za-z0-9_-]{43}");
    EXPECT_TRUE(std::regex_match(*first, base64url)) << *first;
    EXPECT_TRUE(std::regex_match(DesktopSignIn::challenge(*first), base64url));
    EXPECT_NE(*first, *second);

    // When the random source fails there is no verifier at all, rather than one somebody could
    // predict.
    random.broken = true;
    EXPECT_FALSE(DesktopSignIn::makeVerifier(random));
}

class DesktopSignInTest : public test::ControllerFixture {
protected:
    void SetUp() override { controller = open("https://{H}/books/42"); }

    // Starts a sign-in from the window and gives the URL the browser was asked to open.
    Url startFrom(const std::string& pattern) {
        controller->signIn().start(siteUrl(pattern));
        EXPECT_FALSE(desktop.opened.empty());
        return *Url::parse(desktop.opened.back());
    }

    // The browser ends the flow: the desktop hands the callback to the application.
    void callBack(const std::string& callback) {
        // The store queues the completion, and running the queue carries it out. Tests that need
        // something to happen in between call handleOpenedUrl themselves.
        signInSessions.handleOpenedUrl(callback);
        windowSystem.runPosted();
    }

    const PageRequest& lastLoad() { return webView->loads().back(); }

    std::unique_ptr<StudioWindowController> controller;
};

TEST_F(DesktopSignInTest, RewritesTheStartUrlToEndAtTheHandoff) {
    struct Case {
        const char* start;
        const char* otherItems;  // the provider URL's query without its last item
    };
    // Each next item is removed wherever it stands, and one new one goes last. The rest keep their
    // order and spelling: "b" and "c=" stay different, as an item without a value is not one with
    // an empty value.
    const Case cases[] = {
        {"https://{H}/api/auth/google?ref=menu&next=/books/42", "ref=menu"},
        {"https://{H}/api/auth/google", ""},
        {"https://{H}/api/auth/apple?next=/a&x=1&next=/b", "x=1"},
        {"https://{H}/api/auth/facebook?a=1&b&c=", "a=1&b&c="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        const Url provider = startFrom(c.start);
        const auto items = QueryItems::parse(provider.query());
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(items.back().name, "next");
        ASSERT_TRUE(items.back().value);
        const std::string next = *items.back().value;
        ASSERT_TRUE(next.starts_with("/api/desktop/handoff?challenge=")) << next;
        // The 43 characters are the length of a challenge, so nothing follows it.
        EXPECT_EQ(next.size(), std::string("/api/desktop/handoff?challenge=").size() + 43);
        EXPECT_EQ(std::count_if(items.begin(), items.end(),
                                [](const QueryItem& item) { return item.name == "next"; }),
                  1);
        std::vector<QueryItem> others(items.begin(), items.end() - 1);
        EXPECT_EQ(QueryItems::write(others), c.otherItems);
        EXPECT_EQ(provider.path(), siteUrl(c.start).path());
        EXPECT_EQ(provider.host(), siteUrl(c.start).host());
    }
}

TEST_F(DesktopSignInTest, RedeemsTheCodeWithAFormPostFromTheWindow) {
    const Url provider = startFrom("https://{H}/api/auth/google?next=/books/42");
    const std::string handoff =
        *QueryItems::firstValue(QueryItems::parse(provider.query()), "next");
    const std::string challenge = handoff.substr(handoff.find('=') + 1);
    EXPECT_TRUE(window->signInBarText());

    callBack("quorla://signed-in?code=one-time%20code");
    EXPECT_FALSE(window->signInBarText());
    EXPECT_FALSE(controller->signIn().hasSession());
    const PageRequest& post = lastLoad();
    EXPECT_EQ(post.url.string(), siteText("https://{H}/api/desktop/redeem"));
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(post.timeoutSeconds, 60);
    // Checked on the list first, because the map below would swallow a repeated field.
    ASSERT_EQ(post.formFields.size(), 4u);
    std::map<std::string, std::string> fields(post.formFields.begin(), post.formFields.end());
    EXPECT_EQ(fields["code"], "one-time code");
    EXPECT_EQ(fields["next"], "/books/42");
    EXPECT_EQ(fields["method"], "google");
    // This ties the two halves together: hashing the verifier sent now has to give the challenge
    // the browser took along at the start.
    EXPECT_EQ(DesktopSignIn::challenge(fields["verifier"]), challenge);
    EXPECT_EQ(post.body, DesktopSignIn::form(post.formFields));
}

TEST_F(DesktopSignInTest, CompletesFromTheCallbackQuery) {
    struct Case {
        const char* start;
        const char* callback;
        std::optional<std::string> redeemedCode;
        std::optional<std::string> page;  // the error page loaded instead
    };
    // In a callback that can be read, a code with a value wins, even an empty one or one beside an
    // error. Without it the error's value is passed on, and with neither the page gets
    // desktop-sign-in. The terms-required error leads to the register page, the others here to
    // login. The start URL's next value, scheme and port carry over to the error page.
    const Case cases[] = {
        {"https://{H}/api/auth/google?next=/books/42", "quorla://signed-in?code=", "",
         std::nullopt},
        {"https://{H}/api/auth/google", "quorla://signed-in?code=c&error=e", "c", std::nullopt},
        {"https://{H}/api/auth/google", "quorla://signed-in?code", std::nullopt,
         "https://{H}/login?error=desktop-sign-in"},
        {"https://{H}/api/auth/google?next=/books/42", "quorla://signed-in?error=terms-required",
         std::nullopt, "https://{H}/register?error=terms-required&next=/books/42"},
        {"https://{H}/api/auth/apple", "quorla://signed-in?error=access-denied", std::nullopt,
         "https://{H}/login?error=access-denied"},
        {"https://{H}/api/auth/apple", "quorla://signed-in?error=", std::nullopt,
         "https://{H}/login?error="},
        {"https://{H}/api/auth/apple", "quorla://signed-in?other=1", std::nullopt,
         "https://{H}/login?error=desktop-sign-in"},
        {"https://{H}/api/auth/apple", "quorla://signed-in", std::nullopt,
         "https://{H}/login?error=desktop-sign-in"},
        {"https://{H}/api/auth/apple?next=", "quorla://signed-in?error=x", std::nullopt,
         "https://{H}/login?error=x&next="},
        {"http://{H}:8443/api/auth/apple", "quorla://signed-in?error=x", std::nullopt,
         "http://{H}:8443/login?error=x"},
        // A "%" that starts no escape stands for itself, as in a browser.
        {"https://{H}/api/auth/apple", "quorla://signed-in?error=50%", std::nullopt,
         "https://{H}/login?error=50%25"},
        // Callbacks that cannot be read end the sign-in all the same.
        {"https://{H}/api/auth/google?next=/books/42", "quorla://signed-in:99999?code=1",
         std::nullopt, "https://{H}/login?error=desktop-sign-in&next=/books/42"},
        {"https://{H}/api/auth/apple", "quorla://Signed-In:x/?code=1", std::nullopt,
         "https://{H}/login?error=desktop-sign-in"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " → " + c.callback);
        // A fresh window for each case. The loads are counted after the start, so the one more
        // that is expected comes from the callback.
        controller = open("https://{H}/books/42");
        startFrom(c.start);
        const size_t loads = webView->loads().size();
        callBack(c.callback);
        EXPECT_FALSE(window->signInBarText());
        EXPECT_FALSE(signInSessions.hasPending());
        ASSERT_EQ(webView->loads().size(), loads + 1);
        if (c.redeemedCode) {
            EXPECT_EQ(lastLoad().method, "POST");
            EXPECT_EQ(lastLoad().formFields.at(0),
                      (std::pair<std::string, std::string>("code", *c.redeemedCode)));
        } else {
            EXPECT_EQ(lastLoad().method, "GET");
            EXPECT_EQ(lastLoad().url.string(), siteText(*c.page));
        }
    }
}

TEST_F(DesktopSignInTest, CancelAndFailuresToStart) {
    startFrom("https://{H}/api/auth/google");
    window->pressSignInBarCancel();
    windowSystem.runPosted();
    EXPECT_FALSE(window->signInBarText());
    EXPECT_FALSE(signInSessions.hasPending());
    EXPECT_EQ(webView->loads().size(), 1u) << "cancelling loads nothing";
    callBack("quorla://signed-in?code=late");
    EXPECT_EQ(webView->loads().size(), 1u) << "a late callback does nothing";

    // Nothing can open the browser: the error page at once.
    desktop.handlerAvailable = false;
    // No queue is run here: start itself loads the error page, and the next value goes along.
    controller->signIn().start(siteUrl("https://{H}/api/auth/google?next=/books/9"));
    EXPECT_EQ(lastLoad().url.string(),
              siteText("https://{H}/login?error=desktop-sign-in&next=/books/9"));
    EXPECT_FALSE(signInSessions.hasPending());

    // No secret, no sign-in.
    desktop.handlerAvailable = true;
    desktop.opened.clear();
    // Unlike a browser that cannot be opened, a verifier that cannot be made leads to no error
    // page: the window stays as it was.
    random.broken = true;
    const size_t loads = webView->loads().size();
    controller->signIn().start(siteUrl("https://{H}/api/auth/google"));
    EXPECT_TRUE(desktop.opened.empty());
    EXPECT_EQ(webView->loads().size(), loads);
}

TEST_F(DesktopSignInTest, ANewSignInReplacesThePendingOneEverywhere) {
    // Both windows share the services and with them one store, which holds a single pending
    // sign-in. The fakes of the window just made are the last in the lists.
    auto other = std::make_unique<StudioWindowController>(siteUrl("https://{H}/books/7"), services);
    fake::FakeWindow* otherWindow = windowSystem.windows().back();
    fake::FakeWebView* otherView = windowSystem.webViews().back();

    controller->signIn().start(siteUrl("https://{H}/api/auth/google"));
    other->signIn().start(siteUrl("https://{H}/api/auth/apple"));
    EXPECT_FALSE(window->signInBarText()) << "the first sign-in ended";
    EXPECT_TRUE(otherWindow->signInBarText());

    callBack("quorla://signed-in?code=abc");
    EXPECT_EQ(webView->loads().size(), 1u) << "the replaced sign-in loads nothing";
    EXPECT_EQ(otherView->loads().back().method, "POST");
    EXPECT_EQ(otherView->loads().back().formFields.at(3).second, "apple");
}

TEST_F(DesktopSignInTest, ALateCompletionLeavesTheReplacementAlone) {
    controller->signIn().start(siteUrl("https://{H}/api/auth/google"));
    // The callback arrives and its completion is queued…
    signInSessions.handleOpenedUrl("quorla://signed-in?error=x");
    // …while the user starts another sign-in in the same window.
    controller->signIn().start(siteUrl("https://{H}/api/auth/apple"));
    // The queued completion belongs to the first sign-in, so it must see that it has been replaced
    // and leave the new session, its bar and the store's pending entry as they are.
    windowSystem.runPosted();
    EXPECT_TRUE(controller->signIn().hasSession()) << "the replacement is still pending";
    EXPECT_TRUE(signInSessions.hasPending());
    EXPECT_TRUE(window->signInBarText());
}

TEST_F(DesktopSignInTest, ClosingTheWindowEndsTheSignInQuietly) {
    controller->signIn().start(siteUrl("https://{H}/api/auth/google"));
    // Not run through callBack, as the window has to go away while the completion is still in the
    // queue.
    signInSessions.handleOpenedUrl("quorla://signed-in?code=queued");
    controller.reset();
    windowSystem.runPosted();  // the queued completion finds no window
    EXPECT_FALSE(signInSessions.hasPending());

    auto fresh = open("https://{H}/books/1");
    fresh->signIn().start(siteUrl("https://{H}/api/auth/google"));
    // This time no callback has arrived, so closing the window by itself must clear the pending
    // sign-in.
    fresh.reset();
    EXPECT_FALSE(signInSessions.hasPending());
    // The answer tells whether the URL has the form of a callback, not whether anyone was waiting
    // for it.
    EXPECT_TRUE(signInSessions.handleOpenedUrl("quorla://signed-in?code=late"))
        << "taken, and dropped";
}

TEST_F(DesktopSignInTest, OnlySignInCallbacksAreTaken) {
    controller->signIn().start(siteUrl("https://{H}/api/auth/google"));
    struct Case {
        const char* url;
        bool taken;
    };
    // The scheme must be quorla and the host signed-in, in any letter case. A signed-in in the
    // path, a longer host or another scheme does not count, even with a stray percent sign in the
    // URL.
    const Case cases[] = {
        {"quorla://books/abc", false},
        {"https://signed-in/?code=1", false},
        {"quorla:///signed-in?code=1", false},
        {"quorla://books/50%", false},
        {"quorla:signed-in?error=50%", false},
        {"quorla://signed-in.example?error=50%", false},
        {"https://signed-in/?error=50%", false},
        {"", false},
        // Last: taking it ends the pending sign-in.
        {"QUORLA://Signed-In?error=x", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(signInSessions.handleOpenedUrl(c.url), c.taken);
        // One sign-in serves all the cases, so a refused URL must leave it pending. A taken one
        // ends it right here, before the queue has run.
        EXPECT_EQ(signInSessions.hasPending(), !c.taken);
    }
}

}  // namespace
}  // namespace quorla
