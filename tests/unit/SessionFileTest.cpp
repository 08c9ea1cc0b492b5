/*
 * Pins down how a saved session is turned into text by SessionFile::write and judged again by
 * SessionFile::read. Most tests take a sound file built from twoWindows, damage one spot in its
 * text with edited, and check what the reading still gives. The outcomes fall into three groups: a
 * file that cannot be used gives a problem and no session, a file of another site gives neither,
 * and a usable file gives a session in which single windows or fields may have been dropped or
 * replaced. The size for new windows is read beside the session and survives a change of site.
 */
#include "core/SessionFile.h"

#include <gtest/gtest.h>

#include "TestUrls.h"

namespace quorla {
namespace {

using test::siteText;

// The windows differ in address, frame and zoom, so a swap of the two or a field lost on the way
// shows up in a comparison. The tests below edit this session's text by exact match, so changing a
// value here, such as the width 1200 or the zoom 1.2, means changing the patterns they search for.
SavedSession twoWindows() {
    SavedSession session;
    session.site = SessionFile::siteKey(test::productionSite());
    session.windows = {
        {siteText("https://{H}/books/1?tab=notes#ch2"), {1200, 800, false, false}, 1.2, {}},
        {siteText("https://{H}/books/2"), {900, 700, true, true}, 0.5, {}},
    };
    // The front window is an index into windows. Being 0, it names the window whose address the
    // tests replace, which is how they see what happens when the front one is dropped.
    session.front = 0;
    return session;
}

// Replaces the first `from` in the file's text.
std::string edited(std::string text, const std::string& from, const std::string& to) {
    // A pattern that is not found fails the test here and the text comes back unedited. The check
    // is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The whole session is compared after a write and a read, so window order, frames, zoom and front
// are covered by one equality.
TEST(SessionFile, RoundTripKeepsOrderFramesZoomAndTheFrontWindow) {
    const SavedSession saved = twoWindows();
    const auto reading = SessionFile::read(SessionFile::write(saved), test::productionSite());
    ASSERT_TRUE(reading.session) << reading.problem;
    EXPECT_EQ(*reading.session, saved);
    EXPECT_EQ(reading.windowsDropped, 0u);

    // With a site but no windows the file must still read as a session. That keeps "the user
    // closed everything" apart from "the file is broken", which gives no session at all.
    SavedSession none;
    none.site = saved.site;
    const auto empty = SessionFile::read(SessionFile::write(none), test::productionSite());
    ASSERT_TRUE(empty.session) << "no windows is a session: the next launch opens My Books";
    EXPECT_TRUE(empty.session->windows.empty());
}

// Each text here must give no session and a non-empty problem. A version other than the number 1
// is refused whether it is older, newer, missing or written as text.
TEST(SessionFile, AFileThatCannotBeUsedIsNoSessionAndSaysWhy) {
    const std::string good = SessionFile::write(twoWindows());
    // Most cases stay well-formed JSON, so that the rule under test is what refuses them. Turning
    // the windows list into an object opens one more brace, which the one added at the very end
    // closes. The padding is made of spaces inside a string, so size is what is wrong with that
    // file. In the last case the root object and deepestNesting arrays make one level more than
    // the limit.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"truncated", good.substr(0, good.size() / 2)},
        {"not JSON", "windows: 2"},
        {"not an object", "[1, 2]"},
        {"no version", edited(good, "\"version\": 1", "\"versio\": 1")},
        {"version as text", edited(good, "\"version\": 1", "\"version\": \"1\"")},
        {"future version", edited(good, "\"version\": 1", "\"version\": 2")},
        {"past version", edited(good, "\"version\": 1", "\"version\": 0")},
        {"no site", edited(good, "\"site\"", "\"place\"")},
        {"windows not a list", edited(good, "\"windows\": [", "\"windows\": {\"a\": [") + "}"},
        {"invalid UTF-8", edited(good, "books/2", "books/\xff")},
        {"larger than any written",
         edited(
             good, "\"windows\"",
             "\"padding\": \"" + std::string(SessionFile::largestFile, ' ') + "\", \"windows\"")},
        {"nested too deep, then cut short", std::string(900 * 1024, '[')},
        {"nested too deep inside a good file",
         edited(good, "\"windows\"",
                "\"deep\": " + std::string(SessionFile::deepestNesting, '[') +
                    std::string(SessionFile::deepestNesting, ']') + ", \"windows\"")},
    };
    // The name of the case goes into the trace, since a failure in the loop would otherwise not
    // tell which text caused it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto reading = SessionFile::read(c.text, test::productionSite());
        EXPECT_FALSE(reading.session);
        EXPECT_FALSE(reading.problem.empty());
        // A broken file must not pass for one of another site, because the two are handled
        // differently: SessionKeeper sets the first aside and leaves the second where it is.
        EXPECT_FALSE(reading.otherSite);
    }
}

// This is the other side of the limit tested above. Were the limit 10, nine arrays inside the root
// object would make ten levels and be read, while the ten arrays of the refused case would make
// eleven.
TEST(SessionFile, NestingUpToTheLimitIsRead) {
    const std::string good = SessionFile::write(twoWindows());
    // The root object and the value's own arrays together reach the limit.
    const std::size_t arrays = SessionFile::deepestNesting - 1;
    // The extra value stands under a name the format does not use, so this also shows that an
    // unknown field does not make a file unusable.
    const auto reading = SessionFile::read(edited(good, "\"windows\"",
                                                  "\"deep\": " + std::string(arrays, '[') +
                                                      std::string(arrays, ']') + ", \"windows\""),
                                           test::productionSite());
    ASSERT_TRUE(reading.session) << reading.problem;
    EXPECT_EQ(reading.session->windows.size(), 2u);
}

// One bad address costs its own window and nothing more. The file stays usable, the other window
// is kept and the loss is counted in windowsDropped. Pages on the site's own host are dropped as
// well when they are API addresses or public pages such as the blog.
TEST(SessionFile, WindowsNamingNoPageOfTheSiteAreDroppedOneByOne) {
    // Each url is a raw JSON value with its own quotes, which lets the last case put the number 42
    // where text belongs.
    const struct {
        const char* what;
        std::string url;
    } dropped[] = {
        {"outside host", "\"https://example.com/books/1\""},
        {"look-alike host", siteText("\"https://{H}.example.com/books/1\"")},
        {"another scheme", siteText("\"file://{H}/books/1\"")},
        {"javascript", "\"javascript:alert(1)\""},
        {"data", "\"data:text/html,<p>x\""},
        {"the site's API", siteText("\"https://{H}/api/desktop/redeem\"")},
        {"the site's API root", siteText("\"https://{H}/api\"")},
        {"a public page of the site", siteText("\"https://{H}/blog\"")},
        {"the sign-in callback", "\"quorla://signed-in?code=1\""},
        {"not a URL", "\"books/1\""},
        {"not text", "42"},
    };
    for (const auto& c : dropped) {
        SCOPED_TRACE(c.what);
        // The quotes are part of the text searched for, so the whole JSON value is replaced and
        // not just what stands between them.
        const std::string text =
            edited(SessionFile::write(twoWindows()),
                   "\"" + siteText("https://{H}/books/1?tab=notes#ch2") + "\"", c.url);
        const auto reading = SessionFile::read(text, test::productionSite());
        ASSERT_TRUE(reading.session) << reading.problem;
        ASSERT_EQ(reading.session->windows.size(), 1u);
        EXPECT_EQ(reading.session->windows[0].url, siteText("https://{H}/books/2"));
        EXPECT_EQ(reading.windowsDropped, 1u);
        // The index 0 must not slide on to the window that is left: after the drop, books/2 sits
        // at 0 but was not the one in front.
        EXPECT_FALSE(reading.session->front) << "the window in front was the one dropped";
    }
}

// Scheme and host are case-insensitive: a site page written in capitals is a site page, and
// an address outside the site stays outside, however it is written.
TEST(SessionFile, LetterCaseOfSchemeAndHostDoesNotDecideWhatIsKept) {
    // The path is compared as written, so /API/x is not taken for the API and is still refused, as
    // it is no page the studio shows. The www form of the host counts as the site.
    const struct {
        std::string url;
        bool kept;
    } cases[] = {
        {"https://{H}/books/1", true},
        {"HTTPS://{HU}/books/1", true},
        {"Http://WWW.{HU}/books/1", true},
        {"HTTPS://{HU}/API/x", false},  // no page the studio shows: the path keeps its case
        {"HTTPS://{HU}/api/x", false},
        {"HTTPS://{HU}/blog", false},
        {"FILE://{HU}/books/1", false},
        {"HTTPS://EXAMPLE.COM/books/1", false},
    };
    for (const auto& c : cases) {
        const std::string text = siteText(c.url);
        SCOPED_TRACE(text);
        // The rule is asked directly, without a file around it. A case added here must be an
        // address that Url::parse accepts, since its result is dereferenced at once.
        EXPECT_EQ(SessionFile::keepable(test::productionSite(), *Url::parse(text)), c.kept);
    }
}

// A bad field does not cost the window, and the fields are treated in three ways. If width or
// height is unusable the whole frame falls back to zero, so a height of 3 discards the good width
// of 1200 too. A zoom that is a number is brought into range, 40 becoming 3.0 and -1 becoming 0.5,
// while one that is text becomes 1.0. A maximised flag that is not a boolean counts as false.
TEST(SessionFile, FieldsOfTheWrongKindOrOutOfRangeTakeTheirDefaults) {
    const std::string good = SessionFile::write(twoWindows());
    const struct {
        const char* what;
        std::string from;
        std::string to;
        SavedWindow expected;
    } cases[] = {
        {"width as text",
         "\"width\": 1200",
         "\"width\": \"1200\"",
         {"", {0, 0, false, false}, 1.2, {}}},
        {"tiny height", "\"height\": 800", "\"height\": 3", {"", {0, 0, false, false}, 1.2, {}}},
        {"huge width",
         "\"width\": 1200",
         "\"width\": 99999999999",
         {"", {0, 0, false, false}, 1.2, {}}},
        {"negative width",
         "\"width\": 1200",
         "\"width\": -1200",
         {"", {0, 0, false, false}, 1.2, {}}},
        {"zoom too large",
         "\"zoom\": 1.2",
         "\"zoom\": 40",
         {"", {1200, 800, false, false}, 3.0, {}}},
        {"zoom too small",
         "\"zoom\": 1.2",
         "\"zoom\": -1",
         {"", {1200, 800, false, false}, 0.5, {}}},
        {"zoom as text",
         "\"zoom\": 1.2",
         "\"zoom\": \"big\"",
         {"", {1200, 800, false, false}, 1.0, {}}},
        {"maximised as a number",
         "\"maximized\": false",
         "\"maximized\": 1",
         {"", {1200, 800, false, false}, 1.2, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto reading = SessionFile::read(edited(good, c.from, c.to), test::productionSite());
        ASSERT_TRUE(reading.session) << reading.problem;
        // The expected windows are listed without an address because it is the same in all the
        // cases. It is filled in here so that the whole window can be compared.
        SavedWindow expected = c.expected;
        expected.url = siteText("https://{H}/books/1?tab=notes#ch2");
        EXPECT_EQ(reading.session->windows.at(0), expected);
    }
    // With two windows the usable indexes are 0 and 1. Anything else leaves the session without a
    // front window and keeps both windows.
    const struct {
        const char* what;
        std::string front;
    } fronts[] = {{"out of range", "7"}, {"negative", "-1"}, {"text", "\"0\""}};
    for (const auto& c : fronts) {
        SCOPED_TRACE(c.what);
        const auto reading = SessionFile::read(
            edited(good, "\"front\": 0", "\"front\": " + c.front), test::productionSite());
        ASSERT_TRUE(reading.session);
        EXPECT_FALSE(reading.session->front);
        EXPECT_EQ(reading.session->windows.size(), 2u);
    }
}

// The frame for new windows is optional, unlike that of a saved window. A bad width or height
// therefore gives no frame at all, not one of zeros.
TEST(SessionFile, TheSizeANewWindowOpensAtComesBackWholeOrNotAtAll) {
    const WindowFrame given{1000, 700, true, false};
    const std::string good = SessionFile::write(twoWindows(), given);
    const auto reading = SessionFile::read(good, test::productionSite());
    ASSERT_TRUE(reading.session) << reading.problem;
    EXPECT_EQ(reading.newWindow, given);
    // The windows have width and height fields of the same names, so this checks that the added
    // frame does not disturb them.
    EXPECT_EQ(*reading.session, twoWindows()) << "the open windows are read as before";

    EXPECT_FALSE(
        SessionFile::read(SessionFile::write(twoWindows()), test::productionSite()).newWindow)
        << "none before the user gave a window a size";
    // Maximised and full screen are treated differently: the frame given at the top of the test
    // keeps its maximised flag, while this one comes back with full screen cleared.
    EXPECT_EQ(
        SessionFile::read(SessionFile::write(twoWindows(), WindowFrame{900, 650, false, true}),
                          test::productionSite())
            .newWindow,
        (WindowFrame{900, 650, false, false}))
        << "a new window never opens in full screen";

    // In the case that is not an object, the old braces are handed to a field called x, which
    // keeps the text well-formed. A maximised flag of the wrong kind is the one fault here that
    // leaves the size usable.
    const struct {
        const char* what;
        std::string from;
        std::string to;
        std::optional<WindowFrame> expected;
    } cases[] = {
        {"width as text", "\"width\": 1000", "\"width\": \"1000\"", std::nullopt},
        {"tiny height", "\"height\": 700", "\"height\": 3", std::nullopt},
        {"huge width", "\"width\": 1000", "\"width\": 99999999999", std::nullopt},
        {"negative width", "\"width\": 1000", "\"width\": -1000", std::nullopt},
        {"no height", "\"height\": 700", "\"tall\": 700", std::nullopt},
        {"not an object", "\"newWindow\": {", "\"newWindow\": 7, \"x\": {", std::nullopt},
        {"maximised as a number", "\"maximized\": true", "\"maximized\": 1",
         WindowFrame{1000, 700, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Edited among the new window's fields, whose names the open windows' share.
        const auto at = good.find("\"newWindow\"");
        ASSERT_NE(at, std::string::npos);
        // Searching from this point on matters because the second open window is also 700 high and
        // maximised. An edit of the whole text could change that window instead and leave the new
        // window's frame as it was.
        const std::string text = good.substr(0, at) + edited(good.substr(at), c.from, c.to);
        const auto edit = SessionFile::read(text, test::productionSite());
        ASSERT_TRUE(edit.session) << edit.problem << "\n" << text;
        EXPECT_EQ(edit.newWindow, c.expected);
        EXPECT_EQ(edit.session->windows.size(), 2u) << "the open windows are kept regardless";
    }

    // The size is the user's, not the site's: a run of another site opens at it too.
    const auto other = SessionFile::read(good, Site(*Url::parse("http://127.0.0.1:8080")));
    // The reading carries the size although it has no session, so a caller must look at newWindow
    // on its own and not just when a session came back.
    EXPECT_TRUE(other.otherSite);
    EXPECT_EQ(other.newWindow, given);
    // A file that cannot be used gives nothing.
    EXPECT_FALSE(
        SessionFile::read(edited(good, "\"version\": 1", "\"version\": 2"), test::productionSite())
            .newWindow);
}

// A file of another site is a third outcome beside usable and broken: no session, no problem, and
// otherSite set.
TEST(SessionFile, ASessionOfAnotherSiteIsNotThisRunsAndNotBroken) {
    const std::string text = SessionFile::write(twoWindows());
    const Site staging(*Url::parse("http://127.0.0.1:8080"));
    const auto reading = SessionFile::read(text, staging);
    EXPECT_FALSE(reading.session);
    EXPECT_TRUE(reading.otherSite);
    EXPECT_TRUE(reading.problem.empty());

    // The same host on another port is another site too: a test site beside a real one.
    SavedSession local;
    // The key is made from the staging site itself, so the first reading below must succeed. It
    // shows that the refusal after it comes from the port alone, 9090 against 8080.
    local.site = SessionFile::siteKey(staging);
    local.windows = {{"http://127.0.0.1:8080/books/1", {}, 1.0, {}}};
    EXPECT_TRUE(SessionFile::read(SessionFile::write(local), staging).session);
    EXPECT_TRUE(
        SessionFile::read(SessionFile::write(local), Site(*Url::parse("http://127.0.0.1:9090")))
            .otherSite);
}

}  // namespace
}  // namespace quorla
