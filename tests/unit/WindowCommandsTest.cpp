/*
 * Checks how menu commands, dialogs and load states on a StudioWindowController reach its web
 * view, window and desktop, and how locale names become spell-check languages. Most tests open a
 * book page, drive the controller through commands() or by changing the web view's state, then
 * compare what the fixture's webView, window and desktop recorded. Those records accumulate within
 * a test, so a test takes a baseline count, clears a list or compares the whole list.
 * Time-dependent behaviour is stepped with windowSystem.letTimePass.
 */
#include <gtest/gtest.h>

#include "ControllerFixture.h"
#include "core/SpellCheckLanguages.h"

namespace quorla {
namespace {

using test::siteText;

class WindowCommandsTest : public test::ControllerFixture {
protected:
    // Each test starts with its own controller on /books/1. As a member of the derived class, it
    // is destroyed before anything ControllerFixture holds.
    void SetUp() override { controller = open("https://{H}/books/1"); }
    std::unique_ptr<StudioWindowController> controller;
};

// An id must arrive as a JSON string inside the script, so that no character in it can end the
// string and run as code. An id that is missing or cannot be text sends no script at all.
TEST_F(WindowCommandsTest, PageCommandsReachThePageOnlyAsJson) {
    struct Case {
        std::optional<std::string> id;
        std::optional<std::string> script;
    };
    // The expected scripts are raw literals, so the newline case expects a backslash followed by
    // the letter n, not a line break. Single quotes stay as they are, because the JSON string is
    // delimited by double quotes.
    const Case cases[] = {
        {"abc",
         R"(window.dispatchEvent(new CustomEvent('quorla:menu', { detail: {"id":"abc"} })))"},
        {"say \"hi\"",
         R"(window.dispatchEvent(new CustomEvent('quorla:menu', { detail: {"id":"say \"hi\""} })))"},
        {"back\\slash",
         R"(window.dispatchEvent(new CustomEvent('quorla:menu', { detail: {"id":"back\\slash"} })))"},
        {"two\nlines",
         R"(window.dispatchEvent(new CustomEvent('quorla:menu', { detail: {"id":"two\nlines"} })))"},
        {"'); alert(1); ('",
         R"(window.dispatchEvent(new CustomEvent('quorla:menu', { detail: {"id":"'); alert(1); ('"} })))"},
        {"\xff\xfe", std::nullopt},  // not text
        {std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id.value_or("(none)"));
        // The view keeps the scripts of earlier cases, so each case is judged by growth from this
        // count: one more for a valid id, none otherwise.
        const size_t before = webView->scripts().size();
        controller->commands().runStudioCommand(c.id);
        if (c.script) {
            // This has to be an ASSERT, since back() on an empty vector is undefined.
            ASSERT_EQ(webView->scripts().size(), before + 1);
            EXPECT_EQ(webView->scripts().back(), *c.script);
        } else {
            EXPECT_EQ(webView->scripts().size(), before);
        }
    }
}

// These two travel as page events, unlike MenuCommand::undo, which MenuCommandsActOnThisWindow
// expects as an editing command. Comparing the whole list also shows that opening the page
// recorded no script.
TEST_F(WindowCommandsTest, UndoAndRedoGoToThePage) {
    controller->commands().perform(MenuCommand::studioUndo);
    controller->commands().perform(MenuCommand::studioRedo);
    EXPECT_EQ(
        webView->scripts(),
        (std::vector<std::string>{
            "window.dispatchEvent(new CustomEvent('quorla:undo', { detail: { redo: false } }))",
            "window.dispatchEvent(new CustomEvent('quorla:undo', { detail: { redo: true } }))"}));
}

TEST_F(WindowCommandsTest, ZoomStaysWithinBoundsInPlainSteps) {
    // Twenty steps of 0.1 from 1.0 add up to slightly more than 3.0 in doubles, so the exact
    // comparison below holds only if the result is clamped to the bound.
    for (int i = 0; i < 20; ++i) {
        controller->commands().zoomIn();
    }
    EXPECT_EQ(webView->zoomLevel(), 3.0);
    controller->commands().zoomIn();
    EXPECT_EQ(webView->zoomLevel(), 3.0);
    controller->commands().actualSize();
    EXPECT_EQ(webView->zoomLevel(), 1.0);
    // Six steps down from 1.0 would give about 0.4, so the last one has to stop at 0.5.
    for (int i = 0; i < 6; ++i) {
        controller->commands().zoomOut();
    }
    EXPECT_EQ(webView->zoomLevel(), 0.5);
    controller->commands().actualSize();
    controller->commands().zoomIn();
    controller->commands().zoomIn();
    // In doubles 1.0 + 0.1 + 0.1 is slightly above 1.2. The exact comparison therefore fails if a
    // level is rounded to a tidy decimal, and the next line rules out 1.2 itself.
    EXPECT_EQ(webView->zoomLevel(), 1.0 + 0.1 + 0.1) << "no rounding";
    EXPECT_NE(webView->zoomLevel(), 1.2);
}

TEST_F(WindowCommandsTest, LinkCommandsUseThePagesOwnAddress) {
    controller->commands().copyPageURL();
    EXPECT_EQ(desktop.clipboard, siteText("https://{H}/books/1"));
    controller->commands().openInBrowser();
    EXPECT_EQ(desktop.opened, std::vector<std::string>{siteText("https://{H}/books/1")});

    // The error page's own address, not the one that failed.
    webView->pageLoad().webViewDidFailLoad(
        LoadError{LoadError::Kind::other, "x", siteText("https://{H}/books/2"), false});
    controller->commands().copyPageURL();
    EXPECT_EQ(desktop.clipboard, "about:blank");

    // With no address to use, both commands must do nothing. The earlier results are cleared
    // first, or the old clipboard text and opened link would hide that.
    webView->forgetUri();
    desktop.clipboard.reset();
    desktop.opened.clear();
    controller->commands().copyPageURL();
    controller->commands().openInBrowser();
    EXPECT_FALSE(desktop.clipboard);
    EXPECT_TRUE(desktop.opened.empty());
}

TEST_F(WindowCommandsTest, MenuCommandsActOnThisWindow) {
    // Opening the page may already have recorded loads, so only the one added by goHome is
    // counted. Reload, back and forward have counters of their own and must not add to this list.
    const size_t firstLoads = webView->loads().size();
    EXPECT_TRUE(controller->commands().perform(MenuCommand::reloadPage));
    EXPECT_TRUE(controller->commands().perform(MenuCommand::goBack));
    EXPECT_TRUE(controller->commands().perform(MenuCommand::goForward));
    EXPECT_TRUE(controller->commands().perform(MenuCommand::goHome));
    EXPECT_EQ(webView->reloads(), 1);
    EXPECT_EQ(webView->goBackCount(), 1);
    EXPECT_EQ(webView->goForwardCount(), 1);
    ASSERT_EQ(webView->loads().size(), firstLoads + 1);
    EXPECT_EQ(webView->loads().back().url.string(), siteText("https://{H}/books"));

    for (const MenuCommand command : {MenuCommand::copy, MenuCommand::paste,
                                      MenuCommand::pasteAsPlainText, MenuCommand::undo}) {
        EXPECT_TRUE(controller->commands().perform(command)) << static_cast<int>(command);
    }
    EXPECT_EQ(
        webView->editingCommands(),
        (std::vector<EditingCommand>{EditingCommand::copy, EditingCommand::paste,
                                     EditingCommand::pasteAsPlainText, EditingCommand::undo}));

    for (const MenuCommand command : {MenuCommand::minimize, MenuCommand::zoom,
                                      MenuCommand::toggleFullScreen, MenuCommand::find}) {
        EXPECT_TRUE(controller->commands().perform(command)) << static_cast<int>(command);
    }
    EXPECT_EQ(window->calls(), (std::vector<std::string>{"minimize", "toggleMaximized",
                                                         "toggleFullscreen", "showFindBar"}));
    // A false result means the window did not handle the command, which leaves it to the caller.
    for (const MenuCommand command : {MenuCommand::newWindow, MenuCommand::quit, MenuCommand::about,
                                      MenuCommand::keyboardShortcuts}) {
        EXPECT_FALSE(controller->commands().perform(command)) << "not a window command";
    }
    EXPECT_TRUE(controller->commands().perform(MenuCommand::close));
    EXPECT_EQ(window->calls().back(), "close");
}

TEST(SpellCheckLanguages, ComeFromTheLocaleNames) {
    using Names = std::vector<std::string>;
    struct Case {
        Names names;
        Names languages;
    };
    // Whatever follows a dot or an at sign is dropped, C and POSIX are left out, and repeats keep
    // their first place. In the first case en_GB.UTF-8 and en_GB both give en_GB, en.UTF-8 and en
    // both give en, and C gives nothing, leaving en_GB then en.
    const Case cases[] = {
        {{"en_GB.UTF-8", "en_GB", "en.UTF-8", "en", "C"}, {"en_GB", "en"}},
        {{"de_DE@euro", "de_DE", "de", "C"}, {"de_DE", "de"}},
        {{"C.UTF-8", "C"}, {}},
        {{"POSIX"}, {}},
        {{"sr_RS.UTF-8@latin", "sr_RS"}, {"sr_RS"}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.names));
        EXPECT_EQ(SpellCheckLanguages::fromLocaleNames(c.names), c.languages);
    }
}

// The menus offer Back, Forward, Stop, Undo and Redo only while they can act.
TEST_F(WindowCommandsTest, CommandsAreEnabledByWhatTheViewCanDo) {
    // A command the window was never told about counts as disabled, and using find keeps the
    // lookup from adding an entry.
    const auto enabled = [&](MenuCommand command) {
        const auto found = window->enabledCommands.find(command);
        return found != window->enabledCommands.end() && found->second;
    };
    struct Case {
        const char* what;
        bool loading;
        bool canGoBack;
        bool canGoForward;
        bool canUndo;
        bool canRedo;
    };
    // The order matters, because each row starts from the history the previous one left. The
    // second row navigates to gain a page to go back to, the third goes back, and the fourth needs
    // no move.
    const Case cases[] = {
        {"first page, nothing typed", false, false, false, false, false},
        {"loading a second page", true, true, false, false, false},
        {"back again, something typed", false, false, true, true, false},
        {"that typing undone", false, false, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        webView->setLoading(c.loading);
        if (c.canGoBack != webView->canGoBack()) {
            if (c.canGoBack) {
                webView->navigate(siteText("https://{H}/books/2"));
            } else {
                webView->goBack();
            }
        }
        // This call has no argument for going back, which is why that state comes from real
        // navigation above. The flags are set after the move so that they are the last state
        // reported before the checks.
        webView->setNavigationState(c.canGoForward, c.canUndo, c.canRedo, 0.5);
        EXPECT_EQ(enabled(MenuCommand::stopLoading), c.loading);
        EXPECT_EQ(enabled(MenuCommand::goBack), c.canGoBack);
        EXPECT_EQ(enabled(MenuCommand::goForward), c.canGoForward);
        EXPECT_EQ(enabled(MenuCommand::undo), c.canUndo);
        EXPECT_EQ(enabled(MenuCommand::redo), c.canRedo);
    }
}

// A load that ends within half a second shows nothing; a slower one shows its progress from
// then until it ends; the next load waits its own half second.
TEST_F(WindowCommandsTest, OnlyASlowLoadShowsItsProgress) {
    const auto load = [&](bool loading, double progress) {
        webView->setLoading(loading);
        webView->setNavigationState(false, false, false, progress);
    };
    using std::chrono::milliseconds;
    // Drops anything recorded while the page was opened.
    window->loadProgress.clear();
    load(true, 0.1);
    windowSystem.letTimePass(milliseconds(400));
    load(false, 1.0);
    // Runs well past the half second counted from the load's start, so a wait left pending by the
    // finished load would show up here.
    windowSystem.letTimePass(milliseconds(1000));
    EXPECT_TRUE(window->loadProgress.empty()) << "a quick load shows nothing";

    load(true, 0.1);
    windowSystem.letTimePass(milliseconds(499));
    EXPECT_TRUE(window->loadProgress.empty());
    // An update at 499 ms must neither show early nor restart the wait. One millisecond later the
    // first value shown is 0.3, the latest, not the initial 0.1. After that 0.6 shows at once, and
    // the end is recorded as nullopt instead of 1.0.
    load(true, 0.3);
    windowSystem.letTimePass(milliseconds(1));
    load(true, 0.6);
    load(false, 1.0);
    EXPECT_EQ(window->loadProgress, (std::vector<std::optional<double>>{0.3, 0.6, std::nullopt}));

    window->loadProgress.clear();
    load(true, 0.2);
    // After 300 ms nothing may show, even though the previous load had already reached its display
    // stage. The further 200 ms complete this load's own 500.
    windowSystem.letTimePass(milliseconds(300));
    EXPECT_TRUE(window->loadProgress.empty()) << "the next load waits afresh";
    windowSystem.letTimePass(milliseconds(200));
    EXPECT_EQ(window->loadProgress, (std::vector<std::optional<double>>{0.2}));
}

// Escape is Stop's key while a page loads, but a page's dialog open meanwhile needs it to
// cancel: Stop waits until the dialog is answered.
TEST_F(WindowCommandsTest, StopLeavesEscapeToAnOpenPageDialog) {
    const auto stopEnabled = [&] { return window->enabledCommands[MenuCommand::stopLoading]; };
    webView->setLoading(true);
    webView->setNavigationState(false, false, false, 0.2);
    ASSERT_TRUE(stopEnabled());
    webView->touch();
    // The page's question before it is left is one of its dialogs too.
    for (const auto kind : {ScriptDialog::Kind::alert, ScriptDialog::Kind::beforeUnload}) {
        SCOPED_TRACE(static_cast<int>(kind));
        std::vector<ScriptDialogAnswer> answers;
        // The callback refers to this iteration's answers, so the dialog must be answered before
        // the iteration ends. Loading stays on throughout, which means only the open dialog can
        // account for Stop being disabled.
        controller->webViewRunScriptDialog({kind, "Loading…", std::nullopt},
                                           [&](ScriptDialogAnswer a) { answers.push_back(a); });
        EXPECT_FALSE(stopEnabled());
        windowSystem.dialogs().back()->dismissMessage();
        // Dismissing has to answer the page exactly once, for both kinds of dialog.
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_TRUE(stopEnabled());
    }
}

TEST_F(WindowCommandsTest, FullScreenSaysHowToLeaveIt) {
    window->enterFullscreen(true);
    EXPECT_EQ(window->notices, (std::vector<std::string>{"Press F11 to exit full screen"}));
    window->enterFullscreen(false);
    // The list is not cleared in between, so a size still at one means leaving added no notice.
    EXPECT_EQ(window->notices.size(), 1u) << "leaving says nothing";
}

TEST_F(WindowCommandsTest, StopAndPrintActOnThisPage) {
    controller->commands().perform(MenuCommand::print);
    EXPECT_EQ(webView->prints(), 1);
    // Puts the view in the state in which Stop is offered, as CommandsAreEnabledByWhatTheViewCanDo
    // checks.
    webView->setLoading(true);
    controller->commands().perform(MenuCommand::stopLoading);
    EXPECT_EQ(webView->stops(), 1);
}

}  // namespace
}  // namespace quorla
