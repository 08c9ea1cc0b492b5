// The windows' back/forward lists kept between runs.
#include <gtest/gtest.h>

#include "AppDelegateFixture.h"
#include "TestUrls.h"
#include "core/KeptHistory.h"
#include "core/KeptSession.h"
#include "core/SessionFile.h"

namespace quorla {
namespace {

using test::siteText;
using test::siteUrl;

// The engine's state is bytes of its own: any byte may appear, the zero byte included.
const std::string engineState("\x00\x01state\xff\xfe", 10);

// Takes the pages first and the state second, the reverse of the order in PageHistory, so that a
// caller may leave the state out. The default state is not empty, so a row built without one can
// be refused only for its pages.
PageHistory history(std::vector<std::string> pages, std::string state = engineState) {
    return {std::move(state), std::move(pages)};
}

// Each refused row breaks one rule, so its name tells which rule failed. Every page must be the
// site's own and outside /api, there must be at least one page, and the state must hold between 1
// and largestHistory bytes. One bad page among good ones refuses the whole list: it is not trimmed
// to the pages that pass.
TEST(KeptHistoryRules, OnlyAListOfSitePagesWithinItsBoundIsKept) {
    const Site site = test::productionSite();
    const std::string a = siteText("https://{H}/books/1");
    const std::string b = siteText("https://{H}/books/1/chapters/2?tab=notes#p3");
    const struct {
        const char* what;
        PageHistory history;
        bool kept;
    } cases[] = {
        {"site pages", history({a, b}), true},
        {"one site page", history({a}), true},
        {"the largest state kept", history({a}, std::string(SessionFile::largestHistory, 's')),
         true},
        {"an API request among them", history({a, siteText("https://{H}/api/books"), b}), false},
        {"the API's root", history({siteText("https://{H}/api")}), false},
        {"an outside page", history({a, "https://accounts.example.com/signin"}), false},
        {"the error page's blank", history({a, "about:blank"}), false},
        {"an address that does not parse", history({a, "no address"}), false},
        {"no pages", history({}), false},
        {"no state", history({a}, ""), false},
        {"a state too large", history({a}, std::string(SessionFile::largestHistory + 1, 's')),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(KeptHistory::keepable(site, c.history), c.kept);
    }
}

// The object starts with the state it was restored with, and replaces it only when seen() is given
// a keepable list. Neither a view without a list nor a list with an outside page clears what is
// held, so the value goes "restored", "first", then stays "first" through both later calls.
TEST(KeptHistoryRules, AListThatCannotBeKeptLeavesTheLastOneThatCould) {
    const Site site = test::productionSite();
    KeptHistory kept(site, "restored");
    kept.seen(std::nullopt);
    EXPECT_EQ(kept.state(), "restored") << "the view has shown nothing yet";
    kept.seen(history({siteText("https://{H}/books/1")}, "first"));
    EXPECT_EQ(kept.state(), "first");
    kept.seen(history({siteText("https://{H}/books/1"), "https://example.com/"}, "outside"));
    EXPECT_EQ(kept.state(), "first");
    kept.seen(std::nullopt);
    EXPECT_EQ(kept.state(), "first");
}

class KeptHistoryFileTest : public testing::Test {
protected:
    // Uses the key of the same site that the tests later pass to SessionFile::read. The last field
    // is the index of the front window, here the first.
    SavedSession session(std::vector<SavedWindow> windows) const {
        return {SessionFile::siteKey(site), std::move(windows), 0};
    }
    SavedWindow window(std::string kept) const {
        return {siteText("https://{H}/books/1"), {}, 1.0, std::move(kept)};
    }
    // The file's first window with its "history" field as given.
    std::string withHistoryField(const std::string& field) const {
        // The one byte "x" is 0x78, which base64 writes as "eA==", so the text searched for below
        // is known in advance. It must match the writer's spacing after the colon as well.
        std::string text = SessionFile::write(session({window("x")}));
        const std::string written = "\"history\": \"eA==\"";
        const auto at = text.find(written);
        // An ASSERT cannot be used in a function that returns a value. If the field is not found,
        // the replace below throws out_of_range, so the test still fails here and does not go on
        // with an unchanged file.
        EXPECT_NE(at, std::string::npos);
        return text.replace(at, written.size(), "\"history\": " + field);
    }

    Site site = test::productionSite();
};

// The zero byte and the bytes above 0x7f would be lost or altered if the state were written as
// plain text. The second window has no list at all, and that is not counted as a dropped one.
TEST_F(KeptHistoryFileTest, TheListComesBackByteForByte) {
    const SavedSession kept = session({window(engineState), window("")});
    const auto reading = SessionFile::read(SessionFile::write(kept), site);
    ASSERT_TRUE(reading.session);
    EXPECT_EQ(*reading.session, kept);
    EXPECT_EQ(reading.historiesDropped, 0u);
}

TEST_F(KeptHistoryFileTest, AnUnusableListIsDroppedAndItsWindowKept) {
    // Base64 writes every started group of 3 bytes as 4 characters, and adding 2 before the
    // integer division rounds up: 1 byte gives 3 / 3 * 4 = 4 characters, 4 bytes give 6 / 3 * 4 =
    // 8. The row that uses this adds one whole group, so its text is still well-formed base64 and
    // its length alone makes it unusable.
    const std::size_t longest = (SessionFile::largestHistory + 2) / 3 * 4;
    const struct {
        const char* what;
        std::string field;
    } cases[] = {
        {"not a string", "42"},
        {"empty", "\"\""},
        {"not base64", "\"eA*=\""},
        {"cut short", "\"eA=\""},
        {"padding inside", "\"e=A=\""},
        {"longer than any kept", "\"" + std::string(longest + 4, 'A') + "\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto reading = SessionFile::read(withHistoryField(c.field), site);
        // A bad list must cost neither the session nor the window: the window keeps its address,
        // its list reads as empty, and the reading counts one loss.
        ASSERT_TRUE(reading.session);
        ASSERT_EQ(reading.session->windows.size(), 1u);
        EXPECT_EQ(reading.session->windows[0].url, siteText("https://{H}/books/1"));
        EXPECT_EQ(reading.session->windows[0].history, "");
        EXPECT_EQ(reading.historiesDropped, 1u);
    }
}

TEST_F(KeptHistoryFileTest, TheListsShareABudgetTheFrontWindowFirst) {
    // Just over half, so two such lists never fit together: a budget of 100 would give 51 each,
    // 102 in all. One of them still leaves room for the small list.
    const std::string half(SessionFile::historiesBudget / 2 + 1, 'h');
    const std::vector<KeptSession::Window> open = {
        {1, false, window(half)},
        {2, false, window(half)},
        {3, true, window(half)},
        {4, false, window("small")},
    };
    // The front window is the third of the four, so serving the lists in plain order from either
    // end would not explain the result. Windows past the budget stay in the session without their
    // lists, and front is the index 2, not the window's number 3.
    const SavedSession kept = KeptSession::of(site, open);
    ASSERT_EQ(kept.windows.size(), 4u);
    EXPECT_EQ(kept.front, 2u);
    EXPECT_EQ(kept.windows[0].history, "") << "the oldest, beyond the budget";
    EXPECT_EQ(kept.windows[1].history, "") << "beyond the budget with the front one's";
    EXPECT_EQ(kept.windows[2].history, half) << "in front";
    EXPECT_EQ(kept.windows[3].history, "small");
}

class KeptHistoryTest : public test::AppDelegateFixture {
protected:
    // The session text has to be in place before the launch, which is when the delegate reads it.
    // The ASSERT ends only this helper, so a test goes on after it has failed.
    void launchWith(const std::vector<SavedWindow>& windows) {
        session.text = SessionFile::write({SessionFile::siteKey(delegate.site()), windows, 0});
        delegate.applicationDidFinishLaunching();
        ASSERT_EQ(delegate.windows().size(), windows.size());
    }
    // Reads the stored text back through the real reader, so the tests check what a next launch
    // would get.
    std::optional<SavedSession> written() const {
        return SessionFile::read(session.text.value_or(""), delegate.site()).session;
    }
};

TEST_F(KeptHistoryTest, ARestoredWindowGetsItsListBackWithItsPage) {
    const std::string page = siteText("https://{H}/books/1/chapters/2");
    const struct {
        const char* what;
        bool engineTakesIt;
        std::size_t loads;
    } cases[] = {
        {"loaded as the list's current page", true, 0},
        {"refused by the engine: loaded alone", false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case launches a delegate of its own on its own fakes. The fixture's delegate only
        // supplies the site for the key.
        fake::FakePlatform fakes;
        fakes.session.text = SessionFile::write(
            {SessionFile::siteKey(delegate.site()), {{page, {}, 1.0, engineState}}, 0});
        AppDelegate launched{fakes.platform(), test::productionSite()};
        launched.applicationDidFinishLaunching();
        ASSERT_EQ(launched.windows().size(), 1u);
        fake::FakeWebView* view = viewOf(launched.windows()[0].get());
        // Tells the fake which state it accepts and which page that list stands on. This must come
        // before runPosted(), where the restore takes place; a view told nothing refuses the list.
        if (c.engineTakesIt) {
            view->takenHistory = engineState;
            view->historyCurrentPage = page;
        }
        EXPECT_TRUE(view->restoredHistories.empty()) << "held until the launch's links";

        fakes.windowSystem.runPosted();
        ASSERT_EQ(view->restoredHistories.size(), 1u);
        EXPECT_EQ(view->restoredHistories[0].state, engineState);
        EXPECT_EQ(view->restoredHistories[0].page, page);
        // An accepted list brings its current page with it, and that is the page wanted, so no
        // load follows. After a refusal the window asks for the page itself, which makes one load.
        ASSERT_EQ(view->loads().size(), c.loads);
        if (c.loads > 0) {
            EXPECT_EQ(view->loads()[0].url.string(), page);
        }
    }
}

TEST_F(KeptHistoryTest, ALinkAtLaunchLoadsAfterTheRestoredList) {
    launchWith({{siteText("https://{H}/books/abc"), {}, 1.0, engineState}});
    fake::FakeWebView* view = viewOf(delegate.windows()[0].get());
    view->takenHistory = engineState;
    view->historyCurrentPage = siteText("https://{H}/books/abc");
    // Arrives before the posted restore has run, and goes to the window already on that book
    // instead of opening another. The page wanted changes from /books/abc to /books/abc?tab=notes.
    delegate.openUrls({"quorla://books/abc?tab=notes"});
    ASSERT_EQ(delegate.windows().size(), 1u);

    // The list is still restored, but it stands on /books/abc, which is not the page now wanted,
    // so one load of the link's page follows it.
    windowSystem.runPosted();
    ASSERT_EQ(view->restoredHistories.size(), 1u);
    EXPECT_EQ(view->restoredHistories[0].page, siteText("https://{H}/books/abc?tab=notes"));
    ASSERT_EQ(view->loads().size(), 1u) << "one page asked of the engine";
    EXPECT_EQ(view->loads()[0].url.string(), siteText("https://{H}/books/abc?tab=notes"));
}

TEST_F(KeptHistoryTest, TheListKeptIsTheLastOneOfSitePagesOnly) {
    // Brought back and quit before its page loaded: its list goes on as it came.
    launchWith({{siteText("https://{H}/books/1"), {}, 1.0, engineState}});
    // The view has not been given the list yet and so has none to report. What is written must
    // come from the state the window was restored with.
    delegate.sessionWillEnd();
    ASSERT_TRUE(written());
    EXPECT_EQ(written()->windows[0].history, engineState);

    windowSystem.runPosted();
    StudioWindowController* window = delegate.windows()[0].get();
    const std::string a = siteText("https://{H}/books/1");
    const std::string b = siteText("https://{H}/books/1/notes");
    const struct {
        const char* what;
        PageHistory engine;
        std::string kept;
    } steps[] = {
        {"two site pages", history({a, b}, "A B"), "A B"},
        {"the redeem request after them",
         history({a, b, siteText("https://{H}/api/desktop/redeem")}, "A B api"), "A B"},
        {"back within the site, the redeem request dropped", history({a}, "A"), "A"},
    };
    // The steps build on one another. The second can only write "A B" because the first left it
    // there, and the third shows that a shorter list replaces a longer one once it is keepable
    // again.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        viewOf(window)->pageHistory = s.engine;
        delegate.sessionWillEnd();
        ASSERT_TRUE(written());
        EXPECT_EQ(written()->windows[0].history, s.kept);
    }
}

}  // namespace
}  // namespace quorla
