/*
 * Checks how the policy rules on navigations, responses, new windows and address changes, first by
 * itself and then inside a window. The policy only returns a verdict for the engine and a
 * follow-up for the window; the wiring tests show the controller handing that follow-up over as a
 * function to run after the engine has its answer. A navigation whose frame is unknown is ruled on
 * as a frame's, and what the window would have done is held. A later main-frame response or load
 * failure for the same address releases it, and a new page drops it. That memory makes the order
 * of calls matter, so tests that must not share it make a fresh policy.
 */
#include "core/NavigationPolicy.h"

#include <gtest/gtest.h>

#include "ControllerFixture.h"
#include "TestUrls.h"
#include "glib/GText.h"

namespace quorla {
namespace {

using test::siteText;
using test::siteUrl;
using Target = NavigationAction::Target;
using Verdict = NavigationVerdict;
using Decision = NavigationPolicy::Decision;
using FollowUp = NavigationPolicy::FollowUp;
using LoadStartPage = NavigationPolicy::LoadStartPage;
using GoBack = NavigationPolicy::GoBack;
using LoadInWindow = NavigationPolicy::LoadInWindow;
using OpenWindow = NavigationPolicy::OpenWindow;
using OpenExternally = NavigationPolicy::OpenExternally;
using StartSignIn = NavigationPolicy::StartSignIn;

// The defaults describe a plain click on a link by the user. The four flags are all bools in a
// row, so a swapped pair would compile without a word. No pattern, or one that does not parse,
// leaves the action without a URL.
NavigationAction action(const std::optional<std::string>& pattern, Target target, bool link = true,
                        bool newWindowModifier = false, bool download = false,
                        bool userGesture = true) {
    NavigationAction result;
    result.shouldPerformDownload = download;
    result.target = target;
    result.url = pattern ? Url::parse(siteText(*pattern)) : std::nullopt;
    result.linkActivated = link;
    result.newWindowModifier = newWindowModifier;
    result.userGesture = userGesture;
    return result;
}

// Leaves the disposition and the MIME answer at their defaults, under which a response is shown
// and not downloaded. Tests about downloads set them afterwards.
NavigationResponse response(const std::string& pattern, bool mainFrame) {
    NavigationResponse result;
    result.uri = siteText(pattern);
    result.isMainFrame = mainFrame;
    result.isHttp = true;
    return result;
}

// Each test gets a new fixture and so a policy that holds nothing yet. Within a test the policy
// remembers what it was asked before.
class NavigationPolicyTest : public testing::Test {
protected:
    // Takes a parsed URL or none, and leaves the link, modifier and gesture flags at their
    // defaults. The result is a bare follow-up with no verdict, because a new window request is
    // refused in every case.
    FollowUp newWindowRequest(const std::optional<Url>& url) {
        NavigationAction request;
        request.target = Target::newWindow;
        request.url = url;
        return policy.decideNewWindowRequest(request);
    }

    NavigationPolicy policy{test::productionSite()};
};

// The rows are about which rule comes first. With Ctrl a click on /blog opens a window, without it
// the same page goes to the browser, and with the download flag it is downloaded whatever else is
// true. No row has an unknown frame, the target whose follow-ups are held, so one policy can serve
// the whole table.
TEST_F(NavigationPolicyTest, DecidesEveryNavigationByTheFirstRuleThatApplies) {
    // Taken from the site's own list so that the row follows it. The list must not be empty.
    const std::string signInHost = Site::inAppHosts().front();
    // The gesture comes last and has a default, so only the row about a script has to give it.
    // That row differs from a Ctrl-click on an app page in nothing else, and is allowed where the
    // click opens a window.
    struct Case {
        const char* name;
        std::optional<std::string> url;
        Target target;
        bool download;
        bool link;
        bool newWindowModifier;
        Decision expected;
        bool userGesture = true;
    };
    const std::vector<Case> cases = {
        {"download asked",
         "https://example.com/file",
         Target::mainFrame,
         true,
         true,
         false,
         {Verdict::download, {}}},
        {"download asked in a frame",
         "ftp://example.com/f",
         Target::subframe,
         true,
         false,
         false,
         {Verdict::download, {}}},
        {"frame to anywhere",
         "https://example.com/embed",
         Target::subframe,
         false,
         true,
         false,
         {Verdict::allow, {}}},
        {"frame to another scheme",
         "ftp://example.com/f",
         Target::subframe,
         false,
         false,
         false,
         {Verdict::allow, {}}},
        {"frame to a public page",
         "https://{H}/blog",
         Target::subframe,
         false,
         true,
         false,
         {Verdict::allow, {}}},
        {"ctrl-click on an app page",
         "https://{H}/books/2",
         Target::mainFrame,
         false,
         true,
         true,
         {Verdict::cancel, OpenWindow{siteUrl("https://{H}/books/2")}}},
        // Before the route and sign-in rules: the new window applies them itself.
        {"ctrl-click on a public page",
         "https://{H}/blog",
         Target::mainFrame,
         false,
         true,
         true,
         {Verdict::cancel, OpenWindow{siteUrl("https://{H}/blog")}}},
        {"ctrl-click on a sign-in link",
         "https://{H}/api/auth/google",
         Target::mainFrame,
         false,
         true,
         true,
         {Verdict::cancel, OpenWindow{siteUrl("https://{H}/api/auth/google")}}},
        {"ctrl-click outside the site",
         "https://example.com/",
         Target::mainFrame,
         false,
         true,
         true,
         {Verdict::cancel, OpenExternally{siteUrl("https://example.com/")}}},
        {"ctrl-click from a script",
         "https://{H}/books/2",
         Target::mainFrame,
         false,
         true,
         true,
         {Verdict::allow, {}},
         false},
        {"ctrl held without a link",
         "https://{H}/books/3",
         Target::mainFrame,
         false,
         false,
         true,
         {Verdict::allow, {}}},
        {"landing page",
         "https://{H}/",
         Target::mainFrame,
         false,
         true,
         false,
         {Verdict::cancel, LoadStartPage{}}},
        {"public page",
         "https://{H}/blog",
         Target::mainFrame,
         false,
         true,
         false,
         {Verdict::cancel, OpenExternally{siteUrl("https://{H}/blog")}}},
        {"sign-in link",
         "https://{H}/api/auth/google?next=/books/1",
         Target::mainFrame,
         false,
         true,
         false,
         {Verdict::cancel, StartSignIn{siteUrl("https://{H}/api/auth/google?next=/books/1")}}},
        {"account linking stays in the window",
         "https://{H}/api/auth/google?link=1",
         Target::mainFrame,
         false,
         true,
         false,
         {Verdict::allow, {}}},
        {"app page",
         "https://{H}/books/2",
         Target::mainFrame,
         false,
         true,
         false,
         {Verdict::allow, {}}},
        {"blank page", "about:blank", Target::mainFrame, false, false, false, {Verdict::allow, {}}},
        {"site's own blob: document",
         "blob:https://{H}/5d3c2d1e",
         Target::mainFrame,
         false,
         false,
         false,
         {Verdict::allow, {}}},
        {"sign-in host",
         "https://" + signInHost + "/signin",
         Target::mainFrame,
         false,
         true,
         false,
         {Verdict::allow, {}}},
        {"another site",
         "https://example.com/page",
         Target::mainFrame,
         false,
         true,
         false,
         {Verdict::cancel, OpenExternally{siteUrl("https://example.com/page")}}},
        {"mail",
         "mailto:editor@example.com",
         Target::mainFrame,
         false,
         true,
         false,
         {Verdict::cancel, OpenExternally{siteUrl("mailto:editor@example.com")}}},
        {"phone",
         "tel:+15551234567",
         Target::mainFrame,
         false,
         true,
         false,
         {Verdict::cancel, OpenExternally{siteUrl("tel:+15551234567")}}},
        // Scheme and host read in lower case, whichever rule reads them.
        {"scheme written in capitals",
         "HTTPS://example.com/",
         Target::mainFrame,
         false,
         true,
         false,
         {Verdict::cancel, OpenExternally{siteUrl("HTTPS://example.com/")}}},
        {"mail written in capitals",
         "MAILTO:editor@example.com",
         Target::mainFrame,
         false,
         true,
         false,
         {Verdict::cancel, OpenExternally{siteUrl("MAILTO:editor@example.com")}}},
        {"blank page written in capitals",
         "ABOUT:blank",
         Target::mainFrame,
         false,
         false,
         false,
         {Verdict::allow, {}}},
        {"site's own blob: document written in capitals",
         "BLOB:https://{HU}/5d3c2d1e",
         Target::mainFrame,
         false,
         false,
         false,
         {Verdict::allow, {}}},
        {"landing page written in capitals",
         "HTTPS://WWW.{HU}/",
         Target::mainFrame,
         false,
         true,
         false,
         {Verdict::cancel, LoadStartPage{}}},
        {"public page written in capitals",
         "HTTPS://{HU}/blog",
         Target::mainFrame,
         false,
         true,
         false,
         {Verdict::cancel, OpenExternally{siteUrl("HTTPS://{HU}/blog")}}},
        {"sign-in link written in capitals",
         "Https://{HU}/api/auth/apple",
         Target::mainFrame,
         false,
         true,
         false,
         {Verdict::cancel, StartSignIn{siteUrl("Https://{HU}/api/auth/apple")}}},
        {"ctrl-click on an app page written in capitals",
         "HTTPS://{HU}/books/2",
         Target::mainFrame,
         false,
         true,
         true,
         {Verdict::cancel, OpenWindow{siteUrl("HTTPS://{HU}/books/2")}}},
        {"sign-in host written in capitals",
         "HTTPS://ACCOUNTS.GOOGLE.COM/signin",
         Target::mainFrame,
         false,
         true,
         false,
         {Verdict::allow, {}}},
        {"data: written in capitals",
         "DATA:text/html,x",
         Target::mainFrame,
         false,
         false,
         false,
         {Verdict::cancel, {}}},
        // Refused, and handed to nobody.
        {"ftp",
         "ftp://example.com/file",
         Target::mainFrame,
         false,
         true,
         false,
         {Verdict::cancel, {}}},
        {"custom scheme",
         "quorla-custom:thing",
         Target::mainFrame,
         false,
         true,
         false,
         {Verdict::cancel, {}}},
        {"no URL", std::nullopt, Target::mainFrame, false, false, false, {Verdict::cancel, {}}},
        {"new window outside the site",
         "https://example.com/",
         Target::newWindow,
         false,
         true,
         false,
         {Verdict::cancel, OpenExternally{siteUrl("https://example.com/")}}},
        {"new window on an app page",
         "https://{H}/books/9",
         Target::newWindow,
         false,
         true,
         false,
         {Verdict::cancel, OpenWindow{siteUrl("https://{H}/books/9")}}},
        {"new window on a landing page",
         "https://{H}/studio",
         Target::newWindow,
         false,
         true,
         false,
         {Verdict::cancel, OpenWindow{siteUrl("https://{H}/studio")}}},
        {"new window on a public page",
         "https://{H}/blog",
         Target::newWindow,
         false,
         true,
         false,
         {Verdict::cancel, OpenWindow{siteUrl("https://{H}/blog")}}},
        {"new window on a provider sign-in",
         "https://{H}/api/auth/google?next=/books",
         Target::newWindow,
         false,
         true,
         false,
         {Verdict::cancel, StartSignIn{siteUrl("https://{H}/api/auth/google?next=/books")}}},
        {"new window on a page of an in-app host",
         "https://accounts.google.com/signin",
         Target::newWindow,
         false,
         true,
         false,
         {Verdict::cancel, LoadInWindow{siteUrl("https://accounts.google.com/signin")}}},
        {"download link to a landing page",
         "https://{H}/",
         Target::mainFrame,
         true,
         true,
         false,
         {Verdict::download, {}}},
        {"download link to a public page in a new window",
         "https://{H}/blog",
         Target::newWindow,
         true,
         true,
         false,
         {Verdict::download, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The arguments are not in the order of the struct's fields: a row gives download, link,
        // modifier, while action() takes link, modifier, download.
        EXPECT_EQ(policy.decideAction(action(c.url, c.target, c.link, c.newWindowModifier,
                                             c.download, c.userGesture)),
                  c.expected);
    }
}

// The engine does not always say which frame a navigation is for. Refusals that an
// embedded frame could rightly be refused too are made at once; those that would break
// embedded frames wait for the response, which does say whose it is.
// A document a page made up itself never becomes the window's page, in this window or a new
// one: it would carry the studio's name and no address. Frames show what the engine allows.
TEST_F(NavigationPolicyTest, DocumentsOfAPagesOwnMakingNeverTakeTheWindow) {
    // The near misses matter most. Only about:blank itself is accepted, so about:srcdoc and
    // about:blank-ish are refused, and a blob: address counts as the site's only when the origin
    // inside it is the site's. An origin of null or none at all is refused too.
    const char* refused[] = {
        "data:text/html,<h1>Sign in again</h1>",
        "DATA:text/html,x",
        "javascript:alert(1)",
        "about:srcdoc",
        "about:blank-ish",
        "blob:https://example.com/5d3c2d1e",
        "blob:null/5d3c2d1e",
        "blob:",
    };
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        const auto parsed = Url::parse(url);
        // Without this, an address that failed to parse would be cancelled as having no URL, and
        // the row would pass for the wrong reason.
        ASSERT_TRUE(parsed);
        EXPECT_FALSE(policy.mayShowInWindow(*parsed));
        EXPECT_EQ(policy.decideAction(action(url, Target::mainFrame)),
                  (Decision{Verdict::cancel, {}}));
        // A new window is no way around the rule: the request yields neither a window nor a load
        // in this one.
        EXPECT_EQ(newWindowRequest(parsed), FollowUp{});
        // The same address in a frame is allowed, so the refusal depends on the target and not on
        // the address alone.
        EXPECT_EQ(policy.decideAction(action(url, Target::subframe)),
                  (Decision{Verdict::allow, {}}));
    }
    // The counterpart: a blank page, the site's own blob:, a site page and an in-app host may all
    // fill the window. Without these a rule that refused everything would pass.
    for (const char* url : {"about:blank", "blob:https://{H}/5d3c2d1e", "https://{H}/books",
                            "https://accounts.google.com/signin"}) {
        SCOPED_TRACE(url);
        EXPECT_TRUE(policy.mayShowInWindow(siteUrl(url)));
    }
}

// What nobody vouched for is an embedded frame's: allowed when a frame may load it, refused
// otherwise, and in neither case does the window act on it.
TEST_F(NavigationPolicyTest, AnUnknownFramesNavigationNeverMakesTheWindowAct) {
    // Several of these would have made the window act as main-frame navigations: /blog goes to the
    // browser, the landing page loads the start page, the sign-in address starts a sign-in. Here
    // each is allowed and its follow-up is empty.
    const char* cases[] = {
        "https://example.com/embed",
        "http://example.com/embed",
        "https://{H}/blog",
        "https://{H}/",
        "https://{H}/api/auth/google",
        "data:text/html,x",
    };
    for (const char* url : cases) {
        SCOPED_TRACE(url);
        // A policy per address, because each call may leave a held navigation behind.
        NavigationPolicy fresh{test::productionSite()};
        EXPECT_EQ(fresh.decideAction(action(url, Target::unknownFrame)),
                  (Decision{Verdict::allow, {}}));
    }
    // No frame can load these schemes, so they are refused at once. The decision carries no
    // follow-up, though a main-frame mailto: or tel: would be handed to the desktop.
    for (const char* url : {"mailto:a@example.com", "tel:+15551234567", "ftp://example.com/"}) {
        SCOPED_TRACE(url);
        NavigationPolicy fresh{test::productionSite()};
        EXPECT_EQ(fresh.decideAction(action(url, Target::unknownFrame)),
                  (Decision{Verdict::cancel, {}}));
    }
}

// A navigation no frame can load, refused at once, was the page's own (a redirect of the
// page to mailto:, say) when the main frame's load is then seen to fail for it.
TEST_F(NavigationPolicyTest, AHeldRefusalIsCarriedOutWhenThePagesOwnLoadFailsForIt) {
    const Url mail = siteUrl("mailto:a@example.com");
    EXPECT_EQ(policy.decideAction(action("mailto:a@example.com", Target::unknownFrame)),
              (Decision{Verdict::cancel, {}}));
    // Only a failure for the very address that was refused releases the follow-up. No tel:
    // navigation was refused before, so this does nothing, and it leaves the held mailto: in place
    // for the next call.
    EXPECT_EQ(policy.mainFrameNavigationRefused(siteUrl("tel:+1555")), FollowUp{});
    EXPECT_EQ(policy.mainFrameNavigationRefused(mail), FollowUp{OpenExternally{mail}});
    EXPECT_EQ(policy.mainFrameNavigationRefused(mail), FollowUp{}) << "once";

    // A frame's refusal that the page never fails for ends with the page.
    policy.decideAction(action("mailto:a@example.com", Target::unknownFrame));
    // A commit means that the page went on without failing, so the held refusal is dropped and a
    // later failure for the same address finds nothing.
    policy.pageCommitted();
    EXPECT_EQ(policy.mainFrameNavigationRefused(mail), FollowUp{});
}

// An unknown frame's navigation is allowed at first, since refusing it could break an embedded
// frame. The response then says whose it was: for the main frame the ordinary rule applies late,
// for a frame the page is simply shown. For example, /blog in the window is cancelled and sent to
// the browser, and in a frame it is allowed.
TEST_F(NavigationPolicyTest, AHeldRefusalIsCarriedOutWhenThePageItselfGetsTheResponse) {
    struct Case {
        const char* name;
        const char* url;
        bool mainFrameResponse;
        Decision atResponse;
    };
    const Case cases[] = {
        {"another site in the page",
         "https://example.com/x",
         true,
         {Verdict::cancel, OpenExternally{siteUrl("https://example.com/x")}}},
        {"another site in a frame", "https://example.com/x", false, {Verdict::allow, {}}},
        {"a public page in the page",
         "https://{H}/blog",
         true,
         {Verdict::cancel, OpenExternally{siteUrl("https://{H}/blog")}}},
        {"a public page in a frame", "https://{H}/blog", false, {Verdict::allow, {}}},
        {"a landing page in the page",
         "https://{H}/start",
         true,
         {Verdict::cancel, LoadStartPage{}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without held navigations; two of the addresses appear twice and would
        // otherwise meet what the earlier row left.
        NavigationPolicy fresh{test::productionSite()};
        EXPECT_EQ(fresh.decideAction(action(c.url, Target::unknownFrame)),
                  (Decision{Verdict::allow, {}}));
        // Uses up the held navigation whichever frame answers. That is why the second response
        // below, now for the main frame, is allowed even in the rows where a frame answered first.
        EXPECT_EQ(fresh.decideResponse(response(c.url, c.mainFrameResponse)), c.atResponse);
        // Answered once: the same address later in the page is the page's own business.
        EXPECT_EQ(fresh.decideResponse(response(c.url, true)), (Decision{Verdict::allow, {}}));
    }
}

TEST_F(NavigationPolicyTest, HeldRefusalsEndWithThePageAndAreBounded) {
    policy.decideAction(action("https://example.com/x", Target::unknownFrame));
    // The held navigation belonged to the page being replaced. Without this call the response
    // below would be cancelled and its address opened externally.
    policy.pageCommitted();
    EXPECT_EQ(policy.decideResponse(response("https://example.com/x", true)),
              (Decision{Verdict::allow, {}}));

    // Frames that never answer: the oldest held navigation gives way to the newest.
    const auto nth = [](size_t n) { return "https://example.com/" + std::to_string(n); };
    // Runs from 0 up to and including the limit, one navigation more than fit. With a limit of 3
    // it would add numbers 0 to 3, and number 0 would have to go.
    for (size_t n = 0; n <= NavigationPolicy::maxHeldNavigations; ++n) {
        policy.decideAction(action(nth(n), Target::unknownFrame));
    }
    EXPECT_EQ(policy.decideResponse(response(nth(0), true)), (Decision{Verdict::allow, {}}));
    // The second oldest is still held, so exactly one was dropped to make room.
    EXPECT_EQ(policy.decideResponse(response(nth(1), true)),
              (Decision{Verdict::cancel, OpenExternally{*Url::parse(nth(1))}}));
    // The newest got in, so a full list gives up an old entry and does not turn the new one away.
    const size_t last = NavigationPolicy::maxHeldNavigations;
    EXPECT_EQ(policy.decideResponse(response(nth(last), true)),
              (Decision{Verdict::cancel, OpenExternally{*Url::parse(nth(last))}}));
}

// Two things make a download: an HTTP response whose disposition is an attachment, in any letter
// case and with or without parameters, or a MIME type the view cannot show. So "inline;
// filename=a.pdf" is shown if the type can be and downloaded if not. The header of a response that
// is not HTTP is left out of account.
TEST_F(NavigationPolicyTest, ResponsesBecomeDownloadsWhenAttachedOrNotShowable) {
    struct Case {
        bool http;
        std::optional<std::string> disposition;
        bool canShow;
        Verdict verdict;
    };
    const Case cases[] = {
        {true, "attachment; filename=\"a.pdf\"", true, Verdict::download},
        {true, "ATTACHMENT", true, Verdict::download},
        {true, "Attachment;filename=x", true, Verdict::download},
        {true, "inline", true, Verdict::allow},
        {true, "inline; filename=a.pdf", false, Verdict::download},
        {true, std::nullopt, true, Verdict::allow},
        {true, std::nullopt, false, Verdict::download},
        {true, " attachment", true, Verdict::allow},
        // Only HTTP responses carry the header.
        {false, "attachment", true, Verdict::allow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.disposition.value_or("(none)"));
        // No navigation to this address was held beforehand, so the verdict comes from the
        // response alone and the follow-up stays empty.
        NavigationResponse answer = response("https://{H}/files/x", true);
        answer.isHttp = c.http;
        answer.contentDisposition = c.disposition;
        answer.canShowMimeType = c.canShow;
        EXPECT_EQ(policy.decideResponse(answer), (Decision{c.verdict, {}}));
        // The same answer again for a frame: unlike the held refusals, the download rule does not
        // ask whose response it is.
        answer.isMainFrame = false;
        EXPECT_EQ(policy.decideResponse(answer), (Decision{c.verdict, {}})) << "any frame";
    }
}

// Each request becomes something the window can do itself, or nothing. Sign-in addresses start a
// sign-in, other site pages open a window, in-app hosts and about:blank load in the present
// window, and web or mail addresses elsewhere leave the application. A request without a URL, or
// with a scheme such as ftp:, yields an empty follow-up.
TEST_F(NavigationPolicyTest, NewWindowRequestsNeverMakeAWebView) {
    // Picked by position, so the list needs at least six hosts, and a change in its order changes
    // which host is tested here.
    const std::string paymentHost = Site::inAppHosts()[5];
    struct Case {
        std::optional<std::string> url;
        FollowUp expected;
    };
    const std::vector<Case> cases = {
        {std::nullopt, {}},
        {"https://{H}/api/auth/facebook", StartSignIn{siteUrl("https://{H}/api/auth/facebook")}},
        {"https://{H}/books/5", OpenWindow{siteUrl("https://{H}/books/5")}},
        // The new window applies the routes itself.
        {"https://{H}/blog", OpenWindow{siteUrl("https://{H}/blog")}},
        // The page of a sign-in or payment host replaces this one instead of a popup.
        {"https://" + paymentHost + "/pay",
         LoadInWindow{siteUrl("https://" + paymentHost + "/pay")}},
        {"about:blank", LoadInWindow{siteUrl("about:blank")}},
        {"https://example.com/", OpenExternally{siteUrl("https://example.com/")}},
        {"mailto:a@example.com", OpenExternally{siteUrl("mailto:a@example.com")}},
        {"ftp://example.com/", {}},
        // Scheme and host read in lower case.
        {"ABOUT:blank", LoadInWindow{siteUrl("ABOUT:blank")}},
        {"HTTPS://example.com/", OpenExternally{siteUrl("HTTPS://example.com/")}},
        {"HTTPS://{HU}/books/5", OpenWindow{siteUrl("HTTPS://{HU}/books/5")}},
        {"HTTPS://{HU}/api/auth/facebook", StartSignIn{siteUrl("HTTPS://{HU}/api/auth/facebook")}},
        {"HTTPS://" + glib::asciiUppercase(paymentHost) + "/pay",
         LoadInWindow{siteUrl("HTTPS://" + glib::asciiUppercase(paymentHost) + "/pay")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url.value_or("(none)"));
        // A missing address must reach the policy as no URL, not as an empty one, so it is not
        // passed through the parser.
        const auto url = c.url ? Url::parse(siteText(*c.url)) : std::nullopt;
        EXPECT_EQ(newWindowRequest(url), c.expected);
    }
}

// Pages that change their own address by script, which no navigation decision sees.
TEST_F(NavigationPolicyTest, AddressChangesAreRouted) {
    // The result is a list because one change may need two steps, in order. The page has already
    // moved, so there is no verdict to give: for /blog the address goes to the browser first, then
    // the window leaves the page by going back, or by loading the start page when it has no
    // history.
    struct Case {
        const char* movedTo;
        bool canGoBack;
        std::vector<FollowUp> expected;
    };
    // An address outside the site gives no follow-up here, unlike a main-frame navigation to it,
    // which is cancelled and opened externally.
    const Case cases[] = {
        {"https://{H}/books/7", true, {}},
        {"https://{H}/", true, {LoadStartPage{}}},
        {"https://{H}/studio", false, {LoadStartPage{}}},
        {"https://{H}/blog", true, {OpenExternally{siteUrl("https://{H}/blog")}, GoBack{}}},
        {"https://{H}/blog", false, {OpenExternally{siteUrl("https://{H}/blog")}, LoadStartPage{}}},
        {"https://example.com/x", true, {}},
        {"HTTPS://WWW.{HU}/studio", true, {LoadStartPage{}}},
        {"HTTPS://{HU}/blog", true, {OpenExternally{siteUrl("HTTPS://{HU}/blog")}, GoBack{}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.movedTo) + (c.canGoBack ? " with history" : " without"));
        EXPECT_EQ(policy.decideAddressChange(siteUrl(c.movedTo), c.canGoBack), c.expected);
    }
}

TEST_F(NavigationPolicyTest, WindowsOpenOnTheirPageOrLeaveForTheBrowser) {
    struct Case {
        const char* url;
        FollowUp expected;
    };
    // The example.com row opens a window although the policy would not show that page in one: the
    // window's own load is ruled on afterwards, as for any main-frame navigation.
    const Case cases[] = {
        {"https://{H}/books/1", OpenWindow{siteUrl("https://{H}/books/1")}},
        {"https://{H}/", OpenWindow{siteUrl("https://{H}/books")}},
        {"https://www.{H}/studio", OpenWindow{siteUrl("https://{H}/books")}},
        {"https://{H}/blog", OpenExternally{siteUrl("https://{H}/blog")}},
        {"https://example.com/page", OpenWindow{siteUrl("https://example.com/page")}},
        {"HTTPS://{HU}/", OpenWindow{siteUrl("https://{H}/books")}},
        {"HTTPS://{HU}/blog", OpenExternally{siteUrl("HTTPS://{HU}/blog")}},
    };
    const Site site = test::productionSite();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(NavigationPolicy::decideWindowOpening(site, siteUrl(c.url)), c.expected);
    }
}

// The window carries out what the policy decides, after answering the engine.
class NavigationWiringTest : public test::ControllerFixture {
protected:
    // Every wiring test starts with one window on a book page, so the view's first recorded load
    // is always this one.
    void SetUp() override { controller = open("https://{H}/books/1"); }

    // Skips that opening load and returns the loads a test caused, in order. With no loads
    // recorded the result is empty.
    std::vector<std::string> loadsAfterTheFirst() const {
        std::vector<std::string> loads;
        for (size_t i = 1; i < webView->loads().size(); ++i) {
            loads.push_back(webView->loads()[i].url.string());
        }
        return loads;
    }

    // As a member of the derived fixture it is destroyed before the base fixture's own members, so
    // the controller goes before the fakes the base fixture owns.
    std::unique_ptr<StudioWindowController> controller;
};

// Runs one window through an allowed link, a new window, the browser and the start page. The first
// step checks that an allowed link causes nothing on the window's side: the engine itself does the
// loading.
TEST_F(NavigationWiringTest, EveryFollowUpIsCarriedOutOnceTheEngineIsAnswered) {
    EXPECT_EQ(webView->decide(link("https://{H}/books/2")), Verdict::allow);
    EXPECT_TRUE(desktop.opened.empty());
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_TRUE(loadsAfterTheFirst().empty());

    NavigationAction ctrlClick = link("https://{H}/books/2");
    ctrlClick.newWindowModifier = true;
    // The modifier alone is not enough. Without the gesture the policy allows this link as an
    // ordinary navigation, and no window would open.
    ctrlClick.userGesture = true;
    EXPECT_EQ(webView->decide(ctrlClick), Verdict::cancel);
    EXPECT_EQ(opener.opened, std::vector<std::string>{siteText("https://{H}/books/2")});

    EXPECT_EQ(webView->decide(link("https://{H}/blog")), Verdict::cancel);
    EXPECT_EQ(desktop.opened, std::vector<std::string>{siteText("https://{H}/blog")});

    // The landing page is refused and the window loads /books in its place, which makes it the
    // first load after the opening one.
    EXPECT_EQ(webView->decide(link("https://{H}/")), Verdict::cancel);
    EXPECT_EQ(loadsAfterTheFirst(), std::vector<std::string>{siteText("https://{H}/books")});
}

TEST_F(NavigationWiringTest, ASignInLinkStartsTheSignInAndTheWindowStays) {
    EXPECT_EQ(webView->decide(link("https://{H}/api/auth/google?next=/books/1")), Verdict::cancel);
    ASSERT_EQ(desktop.opened.size(), 1u);
    // Only the start is compared, because the value of next is not simply the /books/1 of the link
    // but is filled in when the sign-in starts.
    EXPECT_TRUE(desktop.opened[0].starts_with(siteText("https://{H}/api/auth/google?next=")));
    EXPECT_EQ(webView->loads().size(), 1u) << "only the first page";
    EXPECT_TRUE(window->signInBarText());

    // The sign-in object is made once and reused: the second start replaces the first.
    webView->decide(link("https://{H}/api/auth/apple"));
    // One more page in the browser for the second start, and a session still under way after the
    // first was replaced.
    EXPECT_EQ(desktop.opened.size(), 2u);
    EXPECT_TRUE(controller->signIn().hasSession());
}

TEST_F(NavigationWiringTest, AHeldRefusalIsCarriedOutAtTheResponse) {
    // Allowed and held: were the main frame known, the landing page would have been cancelled at
    // once in favour of the start page.
    EXPECT_EQ(webView->decide(link("https://{H}/start", Target::unknownFrame)), Verdict::allow);
    EXPECT_TRUE(loadsAfterTheFirst().empty()) << "nothing happens yet";
    // Asks the controller directly so that the test can look at the decision before its follow-up
    // runs. The caller has to give the engine the verdict first and call then afterwards; nothing
    // is loaded until it does.
    NavigationDecision decision =
        controller->decideNavigationResponse(response("https://{H}/start", true));
    EXPECT_EQ(decision.verdict, Verdict::cancel);
    ASSERT_TRUE(decision.then);
    decision.then();
    EXPECT_EQ(loadsAfterTheFirst(), std::vector<std::string>{siteText("https://{H}/books")});

    // A new page ends what the old one held.
    webView->decide(link("https://example.com/x", Target::unknownFrame));
    webView->pageLoad().webViewDidCommit();
    // The commit emptied what was held, so the page's response is allowed and the browser stays
    // unopened. Had the hold survived, the verdict would be cancel.
    EXPECT_EQ(controller->decideNavigationResponse(response("https://example.com/x", true)).verdict,
              Verdict::allow);
    EXPECT_TRUE(desktop.opened.empty());
}

// The page's own redirect to mailto: is refused like a frame's, and handed to the desktop once
// the page's load fails for it; a frame's leaves the desktop alone.
TEST_F(NavigationWiringTest, ARefusalIsCarriedOutWhenThePagesLoadFailsForIt) {
    EXPECT_EQ(webView->decide(link("mailto:a@example.com", Target::unknownFrame)), Verdict::cancel);
    // A second held refusal that no failure ever names. It shows that the failure below releases
    // the matching address and not everything held.
    EXPECT_EQ(webView->decide(link("tel:+15551234567", Target::unknownFrame)), Verdict::cancel);
    EXPECT_TRUE(desktop.opened.empty());
    // The third field is the address that failed, and it selects the held refusal. The kind says
    // that the load was interrupted by a decision, so the window keeps its page and shows no
    // error.
    webView->pageLoad().webViewDidFailLoad({LoadError::Kind::interruptedByPolicyChange,
                                            "Frame load interrupted", "mailto:a@example.com"});
    EXPECT_EQ(desktop.opened, std::vector<std::string>{"mailto:a@example.com"});
    EXPECT_EQ(webView->loads().size(), 1u) << "no error page";
}

// Decided while the engine waits for the view, carried out only once it has its answer.
TEST_F(NavigationWiringTest, NewWindowRequestsAreCarriedOutAfterTheEngineIsAnswered) {
    const std::string paymentHost = Site::inAppHosts()[5];
    // Returns the follow-up without running it, so a test can check the moment in between. The
    // verdict is cancel each time, even where something is to be carried out.
    const auto request = [&](const std::string& url) {
        NavigationDecision decision =
            controller->decideNewWindowRequest(link(url, Target::newWindow));
        EXPECT_EQ(decision.verdict, Verdict::cancel) << "no web view";
        return decision.then;
    };
    auto books = request("https://{H}/books/5");
    // The decision has been made but not acted on. Opening the window already here would be too
    // early, as the engine is still waiting for its answer.
    EXPECT_TRUE(opener.opened.empty());
    ASSERT_TRUE(books);
    books();
    EXPECT_EQ(opener.opened, std::vector<std::string>{siteText("https://{H}/books/5")});

    // Runs the follow-up at once. The payment page replaces the window's own page, so it is
    // recorded as a load of the existing view and not by the opener.
    request("https://" + paymentHost + "/pay")();
    EXPECT_EQ(loadsAfterTheFirst(), std::vector<std::string>{"https://" + paymentHost + "/pay"});

    request("mailto:a@example.com")();
    EXPECT_EQ(desktop.opened, std::vector<std::string>{"mailto:a@example.com"});

    request("https://{H}/api/auth/facebook")();
    EXPECT_TRUE(window->signInBarText());

    EXPECT_FALSE(request("ftp://example.com/")) << "nothing to carry out";
}

// The view's frames and the window's own loads tell the window's policy whose a navigation is,
// which the engine does not say.
TEST_F(NavigationWiringTest, TheFramesReportsSayWhoseANavigationIs) {
    const auto unknown = [](const std::string& url) { return link(url, Target::unknownFrame); };
    // A frame's own: it shows in its frame, and the window does nothing.
    webView->navigation().frameReported({siteUrl("https://{H}/blog"), false, false});
    // The report settled that a frame is navigating, so the browser is not opened now.
    EXPECT_EQ(webView->decide(unknown("https://{H}/blog")), Verdict::allow);
    EXPECT_TRUE(desktop.opened.empty());

    // The top document's own: the window's rules apply at once.
    webView->navigation().frameReported({siteUrl("https://{H}/blog"), true, false});
    EXPECT_EQ(webView->decide(unknown("https://{H}/blog")), Verdict::cancel);
    EXPECT_EQ(desktop.opened, std::vector<std::string>{siteText("https://{H}/blog")});

    // A download link, whatever the frame.
    webView->navigation().frameReported({siteUrl("https://{H}/files/a.epub"), false, true});
    EXPECT_EQ(webView->decide(unknown("https://{H}/files/a.epub")), Verdict::download);

    // The window's own load of a page it will not show: refused as the main frame's at once.
    webView->navigation().mainFrameLoadStarting(siteUrl("https://example.com/page"));
    // The window announced this load itself, so it is known to be the main frame's without any
    // report from a frame. The outside page is cancelled and goes to the browser as the second
    // address opened.
    EXPECT_EQ(webView->decide(unknown("https://example.com/page")), Verdict::cancel);
    EXPECT_EQ(desktop.opened.back(), "https://example.com/page");

    // A new page: the old page's reports count no more.
    webView->navigation().frameReported({siteUrl("https://{H}/blog"), true, false});
    webView->pageLoad().webViewDidCommit();
    // With the report gone the frame is unknown again and the navigation is allowed. The count
    // stays at 2: /blog from the top document and the page of the window's own load.
    EXPECT_EQ(webView->decide(unknown("https://{H}/blog")), Verdict::allow);
    EXPECT_EQ(desktop.opened.size(), 2u);
}

// A report about a window the page asks for is used up by that request, so it cannot vouch
// for a later navigation of the page to the same address.
TEST_F(NavigationWiringTest, ANewWindowRequestUsesUpItsReport) {
    webView->navigation().frameReported({siteUrl("https://{H}/blog"), true, false});
    // The decision is dropped and its follow-up never run; the call matters only because it uses
    // up the report made above.
    controller->decideNewWindowRequest(link("https://{H}/blog", Target::newWindow));
    // Had the report lasted, this would be taken for the top document's navigation, cancelled, and
    // /blog opened in the browser.
    EXPECT_EQ(webView->decide(link("https://{H}/blog", Target::unknownFrame)), Verdict::allow);
    EXPECT_TRUE(desktop.opened.empty());
}

// The window answers the end of the page's process with one reload of the view, without waiting
// for the user.
TEST_F(NavigationWiringTest, ACrashedPageIsReloaded) {
    webView->pageLoad().webViewWebContentProcessDidTerminate();
    EXPECT_EQ(webView->reloads(), 1);
}

}  // namespace
}  // namespace quorla
