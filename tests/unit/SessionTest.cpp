// The open windows kept between runs.
#include <gtest/gtest.h>

#include "AppDelegateFixture.h"
#include "TestUrls.h"
#include "core/SessionFile.h"

namespace quorla {
namespace {

using namespace std::chrono_literals;
using test::siteText;
using test::siteUrl;

// Runs whole launches and quits of the application on fakes. The stored text is the link between
// runs: a test either puts a file there before the launch or reads what the delegate wrote.
class SessionTest : public test::AppDelegateFixture {
protected:
    // The site key comes from the delegate under test, since a file with any other key would be
    // taken for another site's and restore nothing.
    SavedSession saved(std::vector<SavedWindow> windows, std::optional<size_t> front) const {
        return {SessionFile::siteKey(delegate.site()), std::move(windows), front};
    }
    // Gives nothing both when no text was stored and when it cannot be used, so the tests check
    // the result before they look inside.
    std::optional<SavedSession> written() const {
        return SessionFile::read(session.text.value_or(""), delegate.site()).session;
    }
    // The addresses come in the order of the delegate's list, which after a restore is the order
    // of opening.
    std::vector<std::string> shownUrls() const {
        std::vector<std::string> urls;
        for (const auto& controller : delegate.windows()) {
            urls.push_back(controller->webView().url()->string());
        }
        return urls;
    }
};

// The file lists notes, chapter and outline with chapter, index 1, in front. The others keep their
// order and chapter moves to the end, so the windows open as notes, outline, chapter.
TEST_F(SessionTest, LaunchBringsBackTheWindowsTheFrontOneLast) {
    const SavedWindow notes{
        siteText("https://{H}/books/1/notes"), {1000, 700, false, false}, 1.3, {}};
    const SavedWindow chapter{
        siteText("https://{H}/books/1/chapters/2"), {1200, 800, true, false}, 0.8, {}};
    const SavedWindow outline{siteText("https://{H}/books/2"), {0, 0, false, true}, 1.0, {}};
    session.text = SessionFile::write(saved({notes, chapter, outline}, 1));

    delegate.applicationDidFinishLaunching();
    // The launch leaves work posted to the window system. It is run here so that the views show
    // their pages before the addresses are compared.
    windowSystem.runPosted();

    EXPECT_EQ(shownUrls(), (std::vector<std::string>{notes.url, outline.url, chapter.url}))
        << "back to front, the one in front opened last";
    // Maps each saved window to its place in the opening order, so its frame and zoom are checked
    // against the window it became and not against the one at the same place in the file.
    const struct {
        const SavedWindow& saved;
        size_t opened;
    } expected[] = {{notes, 0}, {outline, 1}, {chapter, 2}};
    for (const auto& c : expected) {
        SCOPED_TRACE(c.saved.url);
        StudioWindowController* controller = delegate.windows()[c.opened].get();
        EXPECT_EQ(windowOf(controller)->config().frame, c.saved.frame);
        EXPECT_DOUBLE_EQ(viewOf(controller)->zoomLevel(), c.saved.zoom);
        EXPECT_TRUE(windowOf(controller)->isVisible());
    }
    // The application is activated once for the launch, not once for each of the three windows.
    EXPECT_EQ(windowSystem.activations(), 1);

    // Written again as it came back.
    windowSystem.setKeyWindow(delegate.windows().back()->window());
    delegate.applicationWillTerminate();
    EXPECT_EQ(written(), saved({notes, outline, chapter}, 2));
}

// The saved front window is the second one, so opening the link must both find the first window by
// its book and bring it forward.
TEST_F(SessionTest, ALinkAtLaunchIsHandledAfterTheRestoredWindows) {
    session.text = SessionFile::write(saved({{siteText("https://{H}/books/abc"), {}, 1.0, {}},
                                             {siteText("https://{H}/books/xyz"), {}, 1.0, {}}},
                                            1));
    delegate.applicationDidFinishLaunching();
    delegate.openUrls({"quorla://books/abc?tab=notes"});
    ASSERT_EQ(delegate.windows().size(), 2u) << "the book's window, not a new one";
    StudioWindowController* book = delegate.windows()[0].get();
    EXPECT_TRUE(viewOf(book)->loads().empty()) << "nothing loads before the launch's turn";
    // The session ends before the posted work has run, so nothing has been loaded yet. The file
    // must still name the page the link asked for, or a log-out at this point would lose it.
    delegate.sessionWillEnd();
    const auto kept = written();
    ASSERT_TRUE(kept && kept->front);
    EXPECT_EQ(kept->windows[*kept->front].url, siteText("https://{H}/books/abc?tab=notes"))
        << "in front, kept at the link's page already";

    // The link replaced the page the window was going to load, so its one load is the link's
    // address with tab=notes. The other window loads its saved page as usual.
    windowSystem.runPosted();
    // The engine is asked for one page per window: two loads at once can both be lost.
    ASSERT_EQ(viewOf(book)->loads().size(), 1u);
    EXPECT_EQ(viewOf(book)->loads()[0].url.string(), siteText("https://{H}/books/abc?tab=notes"));
    EXPECT_EQ(viewOf(delegate.windows()[1].get())->loads().size(), 1u);
    EXPECT_EQ(shownUrls()[1], siteText("https://{H}/books/xyz"));
    EXPECT_EQ(windowOf(book)->presentCount(), 2);

    // No window shows this book, so a link to it opens a third one. The earlier link found a match
    // and left the count at two.
    delegate.openUrls({"quorla://books/new"});
    EXPECT_EQ(delegate.windows().size(), 3u);
}

// A launch must end with a window whatever the file holds. The last case is a sound file whose one
// window is dropped in reading, which leaves a session without windows and not a broken file.
TEST_F(SessionTest, NoWindowsToBringBackOpensMyBooks) {
    const struct {
        const char* what;
        std::optional<std::string> text;
    } cases[] = {
        {"no file", std::nullopt},
        {"every window closed", SessionFile::write(saved({}, std::nullopt))},
        {"broken", "{\"version\": 1,"},
        {"larger than any written", std::string(SessionFile::largestFile + 1, '[')},
        {"nested absurdly deep", std::string(900 * 1024, '[')},
        {"only outside pages",
         SessionFile::write(saved({{"https://example.com/", {}, 1.0, {}}}, 0))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own fakes and its own delegate, so that no window or file is carried
        // over. The fakes are declared first and so outlive the delegate that uses them.
        fake::FakePlatform fakes;
        fakes.session.text = c.text;
        AppDelegate launched{fakes.platform(), test::productionSite()};
        launched.applicationDidFinishLaunching();
        fakes.windowSystem.runPosted();
        ASSERT_EQ(launched.windows().size(), 1u);
        EXPECT_EQ(launched.windows()[0]->webView().url()->string(), siteText("https://{H}/books"));
    }
}

TEST_F(SessionTest, ANewWindowOpensAtTheSizeTheUserLastGaveOne) {
    // Looks at the window created last. The fixture itself can be passed as a FakePlatform, so the
    // same check serves this run and the separate launches further down.
    const auto newest = [](const fake::FakePlatform& fakes) {
        return fakes.windowSystem.windows().back()->config().frame;
    };
    StudioWindowController* first = delegate.openWindow(siteUrl("https://{H}/books/1"));
    EXPECT_FALSE(newest(*this)) << "the first window ever: 1440 × 900";
    windowOf(first)->resize({1000, 650, false, false});
    StudioWindowController* second = delegate.openWindow(siteUrl("https://{H}/books/2"));
    EXPECT_EQ(newest(*this), (WindowFrame{1000, 650, false, false}));

    // A window closing gives its size too, as it closes: maximised, here.
    windowOf(second)->resize({1000, 650, true, false});
    // The first window is resized after the second on purpose. The second then closes, and its
    // 1000 by 650 maximised frame becomes the latest size given, ahead of the 1200 by 800 just
    // set.
    windowOf(first)->resize({1200, 800, false, false});
    windowOf(second)->close();
    windowSystem.runPosted();
    delegate.newWindow();
    EXPECT_EQ(newest(*this), (WindowFrame{1000, 650, true, false}));

    // Kept for the next run: the start window and new windows open at it, restored windows
    // at their own.
    windowOf(first)->resize({1100, 720, false, true});
    delegate.applicationWillTerminate();
    // Same size as the last resize, but with full screen cleared, as new windows do not take that
    // over.
    const WindowFrame given{1100, 720, false, false};
    const auto newWindow = SessionFile::read(*session.text, delegate.site()).newWindow;
    EXPECT_EQ(newWindow, given);
    const SavedWindow kept{siteText("https://{H}/books/3"), {1300, 900, false, false}, 1.0, {}};
    // With nothing to restore, the start window takes the size kept for new windows. A restored
    // window keeps its own 1300 by 900, although the file carries the other size as well.
    const struct {
        const char* what;
        std::vector<SavedWindow> windows;
        WindowFrame opened;
    } runs[] = {{"no windows to restore", {}, given}, {"a window restored", {kept}, kept.frame}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.what);
        fake::FakePlatform fakes;
        fakes.session.text = SessionFile::write(
            saved(run.windows, run.windows.empty() ? std::nullopt : std::optional<size_t>(0)),
            newWindow);
        AppDelegate launched{fakes.platform(), test::productionSite()};
        launched.applicationDidFinishLaunching();
        fakes.windowSystem.runPosted();
        ASSERT_EQ(launched.windows().size(), 1u);
        EXPECT_EQ(newest(fakes), run.opened);
        // Restoring a window at its own size must not replace the size kept for new ones, so the
        // next window still opens at 1100 by 720.
        launched.newWindow();
        EXPECT_EQ(newest(fakes), given);
    }
}

// The second window was opened last but the first is brought to the front, so the file lists
// books/2 before books/1 with 1 as the front index. Order of opening alone would give the reverse.
TEST_F(SessionTest, KeptAreTheStackingOrderAndTheLastPageOfTheSite) {
    StudioWindowController* first = delegate.openWindow(siteUrl("https://{H}/books/1"));
    StudioWindowController* second = delegate.openWindow(siteUrl("https://{H}/books/2"));
    windowOf(first)->becomeKey();
    windowSystem.setKeyWindow(first->window());

    // Where the page goes within the site is kept; where else it goes is not.
    viewOf(first)->navigate(siteText("https://{H}/books/1/chapters/3"));
    // The steps run one after another on the same window, so the kept page has to outlast all four
    // together. In the last one the address belongs to the site, but it changes while the view is
    // loading and no commit follows, so it is not taken even once loading has stopped.
    const struct {
        const char* what;
        std::function<void()> step;
    } steps[] = {
        {"an outside page",
         [&] { viewOf(first)->navigate("https://accounts.example.com/signin"); }},
        {"the redeem request",
         [&] { viewOf(first)->navigate(siteText("https://{H}/api/desktop/redeem")); }},
        {"the error page",
         [&] {
             first->webViewDidFailLoad(
                 {LoadError::Kind::other, "Could not connect", siteText("https://{H}/books/9")});
         }},
        {"a page loading, not yet committed",
         [&] {
             viewOf(first)->setLoading(true);
             viewOf(first)->navigate(siteText("https://{H}/books/8"));
             viewOf(first)->setLoading(false);
         }},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.step();
        // Ending the session writes at once, so each step is checked without letting time pass.
        delegate.sessionWillEnd();
        const auto kept = written();
        ASSERT_TRUE(kept);
        ASSERT_EQ(kept->windows.size(), 2u);
        EXPECT_EQ(kept->windows[0].url, siteText("https://{H}/books/2")) << "behind";
        EXPECT_EQ(kept->windows[1].url, siteText("https://{H}/books/1/chapters/3"));
        EXPECT_EQ(kept->front, 1u);
    }
    (void)second;
}

// Each change must lead to exactly one write within the second and show up in the text. A write
// alone is not enough, as it could still hold the old state.
TEST_F(SessionTest, ChangesThatMatterAreWrittenWithinASecond) {
    StudioWindowController* window = delegate.openWindow(siteUrl("https://{H}/books/1"));
    // Opening the window is itself a change. Its write is let through first, so that it is not
    // counted as that of the first case.
    windowSystem.letTimePass(1s);
    ASSERT_TRUE(written());
    // The cases build on each other and their order matters: the window count goes from one to two
    // and back to one. The window that closes is the newest, so the pointer to the first stays
    // usable to the end.
    const struct {
        const char* what;
        std::function<void()> change;
        std::function<bool(const SavedSession&)> seen;
    } changes[] = {
        {"a committed page",
         [&] {
             viewOf(window)->navigate(siteText("https://{H}/books/1/notes"));
             window->webViewDidCommit();
         },
         [](const SavedSession& s) { return s.windows[0].url.ends_with("/books/1/notes"); }},
        {"zoom", [&] { window->commands().zoomIn(); },
         [](const SavedSession& s) { return s.windows[0].zoom > 1.0; }},
        {"a resize",
         [&] {
             windowOf(window)->resize({1000, 650, false, false});
         },
         [](const SavedSession& s) { return s.windows[0].frame.width == 1000; }},
        {"full screen",
         [&] {
             windowOf(window)->resize({1000, 650, false, true});
             windowOf(window)->enterFullscreen(true);
         },
         [](const SavedSession& s) { return s.windows[0].frame.fullscreen; }},
        {"another window", [&] { delegate.newWindow(); },
         [](const SavedSession& s) { return s.windows.size() == 2; }},
        {"a window closed", [&] { windowOf(delegate.windows().back().get())->close(); },
         [](const SavedSession& s) { return s.windows.size() == 1; }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        // Counting from the number before the change makes each case independent of how many
        // writes the earlier ones made.
        const int before = session.writes;
        c.change();
        windowSystem.letTimePass(1s);
        EXPECT_EQ(session.writes, before + 1);
        ASSERT_TRUE(written());
        EXPECT_TRUE(c.seen(*written()));
    }

    // The write after the last window closes holds no windows, and quitting afterwards must not
    // bring the closed one back. Such a file makes the next launch open My Books.
    windowOf(window)->close();
    windowSystem.letTimePass(1s);
    delegate.applicationWillTerminate();
    ASSERT_TRUE(written());
    EXPECT_TRUE(written()->windows.empty()) << "the last window closed, then quit";
}

}  // namespace
}  // namespace quorla
