#include <gtest/gtest.h>

#include "ControllerFixture.h"

namespace quorla {
namespace {

using test::siteText;
using Target = NavigationAction::Target;

class NavigationPolicyTest : public test::ControllerFixture {
protected:
    void SetUp() override { controller = open("https://{H}/books/1"); }

    std::vector<std::string> expand(const std::vector<std::string>& patterns) {
        std::vector<std::string> urls;
        for (const auto& pattern : patterns) {
            urls.push_back(siteText(pattern));
        }
        return urls;
    }

    std::unique_ptr<StudioWindowController> controller;
};

TEST_F(NavigationPolicyTest, DecidesEveryNavigationByTheFirstRuleThatApplies) {
    const std::string signInHost = StudioEnvironment::inAppHosts().front();
    struct Case {
        const char* name;
        std::optional<std::string> url;
        Target target;
        bool download;
        bool link;
        bool newWindowModifier;
        NavigationPolicy policy;
        std::vector<std::string> browser;    // handed to the desktop
        std::vector<std::string> newWindow;  // opened as studio windows
        std::vector<std::string> loads;      // loaded in this window afterwards
    };
    const std::vector<Case> cases = {
        {"download asked",
         "https://example.com/file",
         Target::mainFrame,
         true,
         true,
         false,
         NavigationPolicy::download,
         {},
         {},
         {}},
        {"download asked in a frame",
         "ftp://example.com/f",
         Target::subframe,
         true,
         false,
         false,
         NavigationPolicy::download,
         {},
         {},
         {}},
        {"frame to anywhere",
         "https://example.com/embed",
         Target::subframe,
         false,
         true,
         false,
         NavigationPolicy::allow,
         {},
         {},
         {}},
        {"frame to another scheme",
         "ftp://example.com/f",
         Target::subframe,
         false,
         false,
         false,
         NavigationPolicy::allow,
         {},
         {},
         {}},
        {"frame to a public page",
         "https://{H}/blog",
         Target::subframe,
         false,
         true,
         false,
         NavigationPolicy::allow,
         {},
         {},
         {}},
        {"ctrl-click on an app page",
         "https://{H}/books/2",
         Target::mainFrame,
         false,
         true,
         true,
         NavigationPolicy::cancel,
         {},
         {"https://{H}/books/2"},
         {}},
        // Before the route and sign-in rules: the new window applies them itself.
        {"ctrl-click on a public page",
         "https://{H}/blog",
         Target::mainFrame,
         false,
         true,
         true,
         NavigationPolicy::cancel,
         {},
         {"https://{H}/blog"},
         {}},
        {"ctrl-click on a sign-in link",
         "https://{H}/api/auth/google",
         Target::mainFrame,
         false,
         true,
         true,
         NavigationPolicy::cancel,
         {},
         {"https://{H}/api/auth/google"},
         {}},
        {"ctrl-click outside the site",
         "https://example.com/",
         Target::mainFrame,
         false,
         true,
         true,
         NavigationPolicy::cancel,
         {"https://example.com/"},
         {},
         {}},
        {"ctrl held without a link",
         "https://{H}/books/3",
         Target::mainFrame,
         false,
         false,
         true,
         NavigationPolicy::allow,
         {},
         {},
         {}},
        {"landing page",
         "https://{H}/",
         Target::mainFrame,
         false,
         true,
         false,
         NavigationPolicy::cancel,
         {},
         {},
         {"https://{H}/books"}},
        {"public page",
         "https://{H}/blog",
         Target::mainFrame,
         false,
         true,
         false,
         NavigationPolicy::cancel,
         {"https://{H}/blog"},
         {},
         {}},
        {"app page",
         "https://{H}/books/2",
         Target::mainFrame,
         false,
         true,
         false,
         NavigationPolicy::allow,
         {},
         {},
         {}},
        {"blank page",
         "about:blank",
         Target::mainFrame,
         false,
         false,
         false,
         NavigationPolicy::allow,
         {},
         {},
         {}},
        {"data page",
         "data:text/html,hi",
         Target::mainFrame,
         false,
         false,
         false,
         NavigationPolicy::allow,
         {},
         {},
         {}},
        {"sign-in host",
         "https://" + signInHost + "/signin",
         Target::mainFrame,
         false,
         true,
         false,
         NavigationPolicy::allow,
         {},
         {},
         {}},
        {"another site",
         "https://example.com/page",
         Target::mainFrame,
         false,
         true,
         false,
         NavigationPolicy::cancel,
         {"https://example.com/page"},
         {},
         {}},
        {"mail",
         "mailto:editor@example.com",
         Target::mainFrame,
         false,
         true,
         false,
         NavigationPolicy::cancel,
         {"mailto:editor@example.com"},
         {},
         {}},
        {"phone",
         "tel:+15551234567",
         Target::mainFrame,
         false,
         true,
         false,
         NavigationPolicy::cancel,
         {"tel:+15551234567"},
         {},
         {}},
        {"scheme written in capitals",
         "HTTPS://example.com/",
         Target::mainFrame,
         false,
         true,
         false,
         NavigationPolicy::cancel,
         {},
         {},
         {}},
        {"ftp",
         "ftp://example.com/file",
         Target::mainFrame,
         false,
         true,
         false,
         NavigationPolicy::cancel,
         {},
         {},
         {}},
        {"custom scheme",
         "quorla-custom:thing",
         Target::mainFrame,
         false,
         true,
         false,
         NavigationPolicy::cancel,
         {},
         {},
         {}},
        {"no URL",
         std::nullopt,
         Target::mainFrame,
         false,
         false,
         false,
         NavigationPolicy::cancel,
         {},
         {},
         {}},
        {"new window outside the site",
         "https://example.com/",
         Target::newWindow,
         false,
         true,
         false,
         NavigationPolicy::cancel,
         {"https://example.com/"},
         {},
         {}},
        {"new window on an app page",
         "https://{H}/books/9",
         Target::newWindow,
         false,
         true,
         false,
         NavigationPolicy::allow,
         {},
         {},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        desktop.opened.clear();
        opener.opened.clear();
        const size_t loadsBefore = webView->loads().size();

        NavigationAction action;
        action.shouldPerformDownload = c.download;
        action.target = c.target;
        action.url = c.url ? Url::parse(siteText(*c.url)) : std::nullopt;
        action.linkActivated = c.link;
        action.newWindowModifier = c.newWindowModifier;
        EXPECT_EQ(webView->decide(action), c.policy);

        EXPECT_EQ(desktop.opened, expand(c.browser));
        EXPECT_EQ(opener.opened, expand(c.newWindow));
        std::vector<std::string> loads;
        for (size_t i = loadsBefore; i < webView->loads().size(); ++i) {
            loads.push_back(webView->loads()[i].url.string());
        }
        EXPECT_EQ(loads, expand(c.loads));
    }
}

TEST_F(NavigationPolicyTest, ASignInLinkStartsTheSignInAndTheWindowStays) {
    EXPECT_EQ(webView->decide(link("https://{H}/api/auth/google?next=/books/1")),
              NavigationPolicy::cancel);
    ASSERT_EQ(desktop.opened.size(), 1u);
    EXPECT_TRUE(desktop.opened[0].starts_with(siteText("https://{H}/api/auth/google?next=")));
    EXPECT_EQ(webView->loads().size(), 1u) << "only the first page";
    EXPECT_TRUE(window->signInBar());

    // The sign-in object is made once and reused: the second start replaces the first.
    webView->decide(link("https://{H}/api/auth/apple"));
    EXPECT_EQ(desktop.opened.size(), 2u);
    EXPECT_TRUE(controller->signIn().hasSession());
}

// The engine does not always say which frame a navigation is for. Refusals that an
// embedded frame could rightly be refused too are made at once; those that would break
// embedded frames wait for the response, which does say whose it is.
TEST_F(NavigationPolicyTest, UnknownFramesAreRefusedOnlyWhenItIsSafe) {
    struct Case {
        const char* url;
        bool held;
        std::vector<std::string> browserAtOnce;
    };
    const Case cases[] = {
        {"https://example.com/embed", true, {}},
        {"http://example.com/embed", true, {}},
        {"https://{H}/blog", true, {}},
        {"https://{H}/", true, {}},
        {"mailto:a@example.com", false, {"mailto:a@example.com"}},
        {"ftp://example.com/", false, {}},
        {"https://{H}/api/auth/google", false, {}},  // starts the sign-in at once
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto fresh = open("https://{H}/books/1");
        desktop.opened.clear();
        const auto policy = webView->decide(link(c.url, Target::unknownFrame));
        EXPECT_EQ(policy, c.held ? NavigationPolicy::allow : NavigationPolicy::cancel);
        if (std::string(c.url).find("api/auth") == std::string::npos) {
            EXPECT_EQ(desktop.opened, expand(c.browserAtOnce));
        }
    }
}

TEST_F(NavigationPolicyTest, AHeldRefusalIsCarriedOutWhenThePageItselfGetsTheResponse) {
    struct Case {
        const char* name;
        const char* url;
        bool mainFrameResponse;
        NavigationPolicy responsePolicy;
        std::vector<std::string> browser;
        std::vector<std::string> loads;
    };
    const Case cases[] = {
        {"another site in the page",
         "https://example.com/x",
         true,
         NavigationPolicy::cancel,
         {"https://example.com/x"},
         {}},
        {"another site in a frame",
         "https://example.com/x",
         false,
         NavigationPolicy::allow,
         {},
         {}},
        {"a public page in the page",
         "https://{H}/blog",
         true,
         NavigationPolicy::cancel,
         {"https://{H}/blog"},
         {}},
        {"a public page in a frame", "https://{H}/blog", false, NavigationPolicy::allow, {}, {}},
        {"a landing page in the page",
         "https://{H}/start",
         true,
         NavigationPolicy::cancel,
         {},
         {"https://{H}/books"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto fresh = open("https://{H}/books/1");
        desktop.opened.clear();
        EXPECT_EQ(webView->decide(link(c.url, Target::unknownFrame)), NavigationPolicy::allow);
        EXPECT_TRUE(desktop.opened.empty()) << "nothing happens yet";

        NavigationResponse response;
        response.uri = siteText(c.url);
        response.isMainFrame = c.mainFrameResponse;
        response.isHttp = true;
        NavigationDecision decision = fresh->decideNavigationResponse(response);
        EXPECT_EQ(decision.policy, c.responsePolicy);
        if (decision.then) {
            decision.then();
        }
        EXPECT_EQ(desktop.opened, expand(c.browser));
        std::vector<std::string> loads;
        for (size_t i = 1; i < webView->loads().size(); ++i) {
            loads.push_back(webView->loads()[i].url.string());
        }
        EXPECT_EQ(loads, expand(c.loads));

        // Answered once: the same address later in the page is the page's own business.
        EXPECT_EQ(fresh->decideNavigationResponse(response).policy, NavigationPolicy::allow);
    }
}

TEST_F(NavigationPolicyTest, AHeldRefusalEndsWithThePage) {
    webView->decide(link("https://example.com/x", Target::unknownFrame));
    webView->observer().webViewDidCommit();
    NavigationResponse response;
    response.uri = "https://example.com/x";
    EXPECT_EQ(controller->decideNavigationResponse(response).policy, NavigationPolicy::allow);
    EXPECT_TRUE(desktop.opened.empty());
}

TEST_F(NavigationPolicyTest, ResponsesBecomeDownloadsWhenAttachedOrNotShowable) {
    struct Case {
        bool http;
        std::optional<std::string> disposition;
        bool canShow;
        NavigationPolicy policy;
    };
    const Case cases[] = {
        {true, "attachment; filename=\"a.pdf\"", true, NavigationPolicy::download},
        {true, "ATTACHMENT", true, NavigationPolicy::download},
        {true, "Attachment;filename=x", true, NavigationPolicy::download},
        {true, "inline", true, NavigationPolicy::allow},
        {true, "inline; filename=a.pdf", false, NavigationPolicy::download},
        {true, std::nullopt, true, NavigationPolicy::allow},
        {true, std::nullopt, false, NavigationPolicy::download},
        {true, " attachment", true, NavigationPolicy::allow},
        // Only HTTP responses carry the header.
        {false, "attachment", true, NavigationPolicy::allow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.disposition.value_or("(none)"));
        NavigationResponse response;
        response.uri = siteText("https://{H}/files/x");
        response.isHttp = c.http;
        response.contentDisposition = c.disposition;
        response.canShowMimeType = c.canShow;
        EXPECT_EQ(controller->decideNavigationResponse(response).policy, c.policy);
        response.isMainFrame = false;
        EXPECT_EQ(controller->decideNavigationResponse(response).policy, c.policy) << "any frame";
    }
}

TEST_F(NavigationPolicyTest, NewWindowRequestsNeverMakeAWebView) {
    const std::string paymentHost = StudioEnvironment::inAppHosts()[5];
    struct Case {
        std::optional<std::string> url;
        std::vector<std::string> browser;
        std::vector<std::string> newWindow;
        std::vector<std::string> loads;
        bool signIn;
    };
    const std::vector<Case> cases = {
        {std::nullopt, {}, {}, {}, false},
        {"https://{H}/api/auth/facebook", {}, {}, {}, true},
        {"https://{H}/books/5", {}, {"https://{H}/books/5"}, {}, false},
        // The new window applies the routes itself.
        {"https://{H}/blog", {}, {"https://{H}/blog"}, {}, false},
        {"https://" + paymentHost + "/pay", {}, {}, {"https://" + paymentHost + "/pay"}, false},
        {"https://example.com/", {"https://example.com/"}, {}, {}, false},
        {"mailto:a@example.com", {"mailto:a@example.com"}, {}, {}, false},
        {"ftp://example.com/", {}, {}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url.value_or("(none)"));
        auto fresh = open("https://{H}/books/1");
        desktop.opened.clear();
        opener.opened.clear();
        NavigationAction action;
        action.target = Target::newWindow;
        action.url = c.url ? Url::parse(siteText(*c.url)) : std::nullopt;
        fresh->createWebView(action);

        std::vector<std::string> loads;
        for (size_t i = 1; i < webView->loads().size(); ++i) {
            loads.push_back(webView->loads()[i].url.string());
        }
        EXPECT_EQ(loads, expand(c.loads));
        EXPECT_EQ(opener.opened, expand(c.newWindow));
        if (c.signIn) {
            ASSERT_EQ(desktop.opened.size(), 1u);
            EXPECT_TRUE(window->signInBar());
        } else {
            EXPECT_EQ(desktop.opened, expand(c.browser));
        }
    }
}

TEST_F(NavigationPolicyTest, ACrashedPageIsReloaded) {
    webView->observer().webViewWebContentProcessDidTerminate();
    EXPECT_EQ(webView->reloads(), 1);
}

}  // namespace
}  // namespace quorla
