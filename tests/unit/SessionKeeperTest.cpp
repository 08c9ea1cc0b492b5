/*
 * Checks when the session is written, when it is not, and what becomes of a file that cannot be
 * read back. A change starts a wait of one second, after which the keeper asks its current
 * callback for the session and hands the text to the store. saveNow and finish write without
 * waiting, and after finish nothing more is written. Time, storage and log are fakes, so the tests
 * move the clock by hand and count writes and log lines.
 */
#include "core/SessionKeeper.h"

#include <gtest/gtest.h>

#include "FakeLog.h"
#include "FakeSessionStore.h"
#include "FakeWindowSystem.h"
#include "TestUrls.h"
#include "core/SessionFile.h"

namespace quorla {
namespace {

using namespace std::chrono_literals;

// Holds one keeper wired to fakes. The tests change session to stand for the windows that are
// open, then tell the keeper that something changed.
class SessionKeeperTest : public testing::Test {
protected:
    SessionKeeperTest() {
        // The callback returns the session as it is at the time of the call, so a test can go on
        // changing it while a write is waiting.
        keeper.current = [this] {
            ++snapshots;
            return session;
        };
        session.site = SessionFile::siteKey(site);
    }

    // Reads the stored text back through SessionFile. An empty list can mean that nothing was
    // stored, that the text was unusable or that no windows were open, so the tests check the
    // number of writes beside it.
    std::vector<std::string> writtenUrls() const {
        std::vector<std::string> urls;
        const auto reading = SessionFile::read(store.text.value_or(""), site);
        if (reading.session) {
            for (const auto& window : reading.session->windows) {
                urls.push_back(window.url);
            }
        }
        return urls;
    }

    // Members are initialised in the order they are declared, so the site and the fakes must stay
    // above the keeper that is built from them.
    Site site = test::productionSite();
    fake::FakeWindowSystem windowSystem;
    fake::FakeSessionStore store;
    fake::FakeLog log;
    SessionKeeper keeper{windowSystem, store, log, site};
    SavedSession session;
    int snapshots = 0;
};

TEST_F(SessionKeeperTest, ChangesAreWrittenOnceASecondAtMost) {
    keeper.changed();
    // The window is added after the first change was reported. Finding it in the file proves that
    // the session is fetched when the second is over.
    session.windows = {{test::siteText("https://{H}/books/1"), {}, 1.0, {}}};
    keeper.changed();
    keeper.changed();
    // The two steps add up to exactly 1000 ms, which pins the write to the end of the second and
    // not somewhere before it.
    windowSystem.letTimePass(999ms);
    EXPECT_EQ(store.writes, 0);
    windowSystem.letTimePass(1ms);
    EXPECT_EQ(store.writes, 1) << "three changes, one write";
    EXPECT_EQ(writtenUrls(), std::vector<std::string>{test::siteText("https://{H}/books/1")})
        << "what is open when it is written, not when the first change came";

    windowSystem.letTimePass(5s);
    EXPECT_EQ(store.writes, 1) << "nothing changed since";
    session.windows.clear();
    keeper.changed();
    windowSystem.letTimePass(1s);
    EXPECT_EQ(store.writes, 2);
    EXPECT_TRUE(writtenUrls().empty());
}

// A direct save uses up the waiting change, so the timer that is still due finds nothing to do.
TEST_F(SessionKeeperTest, SavingNowTakesThePlaceOfTheWaitingWrite) {
    keeper.changed();
    keeper.saveNow();
    EXPECT_EQ(store.writes, 1);
    windowSystem.letTimePass(1s);
    EXPECT_EQ(store.writes, 1) << "the waiting write had nothing left to write";

    keeper.changed();
    keeper.finish();
    EXPECT_EQ(store.writes, 2) << "quitting writes at once";
    // Neither a new change nor a direct save may write after finish. Otherwise the windows closing
    // during quit would replace the saved session with an emptier one.
    keeper.changed();
    keeper.saveNow();
    windowSystem.letTimePass(1s);
    EXPECT_EQ(store.writes, 2) << "windows closing as the application ends are not kept";
}

// Logging follows the change from working to failing, not each failure. Three failed writes give
// one line, and the success in between lets the next failure give the second.
TEST_F(SessionKeeperTest, AWriteThatFailsIsLoggedOnceUntilWritingWorksAgain) {
    store.writeProblem = "/state/session.json.new: No space left on device";
    for (int change = 0; change < 3; ++change) {
        keeper.changed();
        windowSystem.letTimePass(1s);
    }
    EXPECT_EQ(store.writes, 3) << "every change is still tried";
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("No space left on device"), std::string::npos) << log.lines[0];

    store.writeProblem.reset();
    keeper.saveNow();
    store.writeProblem = "read-only file system";
    keeper.saveNow();
    EXPECT_EQ(log.lines.size(), 2u) << "a new failure after a success is told";
}

TEST_F(SessionKeeperTest, TheSizeLastGivenAWindowIsKeptForNewWindows) {
    EXPECT_FALSE(keeper.newWindowFrame());
    // A frame of zero size is ignored even though its maximised flag is set, and it does not start
    // a wait for a write.
    keeper.windowSized({0, 0, true, false});
    EXPECT_FALSE(keeper.newWindowFrame()) << "a window with no size yet";
    windowSystem.letTimePass(1s);
    EXPECT_EQ(store.writes, 0);

    keeper.windowSized({1000, 700, false, true});
    EXPECT_EQ(keeper.newWindowFrame(), (WindowFrame{1000, 700, false, false}))
        << "never in full screen";
    // This comes while the write for the 1000 by 700 frame is still waiting. Both sizes end in one
    // write, which holds the later one.
    keeper.windowSized({1100, 750, true, false});
    windowSystem.letTimePass(1s);
    EXPECT_EQ(store.writes, 1) << "written within a second, as any change";
    EXPECT_EQ(SessionFile::read(*store.text, site).newWindow, (WindowFrame{1100, 750, true, false}))
        << "the last size given";
    keeper.windowSized({1100, 750, true, false});
    windowSystem.letTimePass(1s);
    EXPECT_EQ(store.writes, 1) << "the same size again changes nothing";

    // The next run opens new windows at it, whatever became of the windows.
    session.windows.clear();
    keeper.finish();
    // A second keeper on the same store plays the next run. It has to take the size from the
    // stored text, as it was given none itself.
    SessionKeeper next{windowSystem, store, log, site};
    next.restore();
    EXPECT_EQ(next.newWindowFrame(), (WindowFrame{1100, 750, true, false}));
    // A file that is set aside gives none.
    store.text = "{\"version\": 1, \"newWindow\": {\"width\": 1000, \"height\": 700}";
    // The text lacks the closing brace of its root object, so it is no valid JSON. The size inside
    // looks whole but must not be used.
    SessionKeeper broken{windowSystem, store, log, site};
    broken.restore();
    EXPECT_FALSE(broken.newWindowFrame());
}

// Setting aside and logging are separate decisions. A file that cannot be opened is logged but
// there is no text to set aside, and one of another site is left alone without a word. A file with
// one outside window is restored and stays in place, and the dropped window is logged.
TEST_F(SessionKeeperTest, ABadFileIsSetAsideAndLoggedOnce) {
    const struct {
        const char* what;
        std::optional<std::string> text;
        std::string readProblem;
        bool restored;
        bool setAside;
        size_t logged;
    } cases[] = {
        {"no file", std::nullopt, "", false, false, 0},
        {"unreadable", std::nullopt, "Permission denied", false, false, 1},
        {"not JSON", "{\"version\": 1, \"windo", "", false, true, 1},
        {"future version", "{\"version\": 9}", "", false, true, 1},
        {"larger than any written", std::string(SessionFile::largestFile + 1, ' '), "", false, true,
         1},
        {"nested absurdly deep", std::string(SessionFile::largestFile, '['), "", false, true, 1},
        {"another site", "{\"version\": 1, \"site\": \"http://127.0.0.1:1/\", \"windows\": []}", "",
         false, false, 0},
        {"one outside window",
         "{\"version\": 1, \"site\": \"" + SessionFile::siteKey(test::productionSite()) +
             test::siteText("\", \"windows\": [{\"url\": \"https://example.com/\"}, "
                            "{\"url\": \"https://{H}/books/1\"}]}"),
         "", true, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One keeper and one store serve all the cases, so the log and the text set aside are
        // cleared to keep a case from passing on what the one before left.
        log.lines.clear();
        store.text = c.text;
        store.readProblem = c.readProblem;
        store.setAsideText.reset();
        const auto restored = keeper.restore();
        EXPECT_EQ(restored.has_value(), c.restored);
        EXPECT_EQ(store.setAsideText.has_value(), c.setAside);
        if (c.setAside) {
            EXPECT_EQ(store.setAsideText, c.text) << "kept as it was";
        }
        EXPECT_EQ(log.lines.size(), c.logged);
    }
}

}  // namespace
}  // namespace quorla
