// Whether a page may be left: one question for everyone who waits on it, every page asked in
// turn before quitting, and a page that cannot answer let go.
#include "core/PageLeave.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "AppDelegateFixture.h"
#include "FakeDialogs.h"
#include "TestUrls.h"

namespace quorla {
namespace {

using namespace std::chrono_literals;
using Leaving = fake::FakeWebView::Leaving;
using test::siteText;
using test::siteUrl;

// These tests run the real delegate and its windows over fakes. openBook sets how a page will
// answer, quit counts the quits that went through, and the user's answers are presses on fake
// dialog buttons. Posted work waits for runPosted and patience for letTimePass, so a test decides
// when each later turn happens.
class PageLeaveTest : public test::AppDelegateFixture {
protected:
    // The cast is unchecked: it holds only as long as the fixture gives its windows FakeDialogs.
    static fake::FakeDialogs& dialogsOf(StudioWindowController* controller) {
        return static_cast<fake::FakeDialogs&>(controller->dialogs());
    }
    // A book the user worked in: its page may ask before it is left.
    StudioWindowController* openBook(int book, Leaving leaving) {
        StudioWindowController* window =
            delegate.openWindow(siteUrl("https://{H}/books/" + std::to_string(book)));
        viewOf(window)->leaving = leaving;
        viewOf(window)->touch();
        return window;
    }
    // The callback only counts, so a test can tell a quit that never went through (0) from one
    // that went through twice (2), and the delegate can be asked again afterwards.
    void quit() {
        delegate.quitRequested([this] { ++quits; });
    }

    int quits = 0;
};

// Both ways of closing must lead to the same question. They share one window, which works because
// each round ends in Stay and leaves it open for the next.
TEST_F(PageLeaveTest, ClosingAsksThePageAndStayKeepsTheWindow) {
    StudioWindowController* window = openBook(1, Leaving::asks);
    auto& dialogs = dialogsOf(window);

    const struct {
        const char* what;
        std::function<void()> close;
    } ways[] = {
        {"the close button", [&] { windowOf(window)->requestClose(); }},
        {"Close Window", [&] { window->commands().perform(MenuCommand::close); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        way.close();
        way.close();  // asked twice while the question is open: one question
        // An ASSERT, as the lines below index open[0], which does not exist when no question came
        // up.
        ASSERT_EQ(dialogs.open.size(), 1u);
        EXPECT_EQ(dialogs.open[0].message.heading, siteText("{H}"));
        EXPECT_EQ(dialogs.open[0].message.body,
                  "Leave this page? Changes you made may not be saved.");
        EXPECT_EQ(dialogs.open[0].message.buttons, (std::vector<std::string>{"Leave", "Stay"}));
        EXPECT_TRUE(dialogs.open[0].message.destructive) << "leaving gives up the words";
        // Button 1 is Stay and button 0 is Leave, in the order of the labels above. The answered
        // question must also leave the open list, or the second round would find two.
        dialogs.pressButton(1);
        EXPECT_TRUE(window->window()->isVisible());
        EXPECT_EQ(delegate.windows().size(), 1u);
    }
    // The one load is the one that opened the book: Stay must neither reload the page nor send it
    // elsewhere.
    EXPECT_EQ(viewOf(window)->loads().size(), 1u) << "the page was not touched";

    window->commands().perform(MenuCommand::close);
    dialogs.pressButton(0);
    EXPECT_TRUE(delegate.windows().empty()) << "Leave closes it";

    StudioWindowController* quiet = delegate.openWindow(siteUrl("https://{H}/books/2"));
    windowOf(quiet)->requestClose();
    EXPECT_TRUE(delegate.windows().empty()) << "a page that does not ask closes at once";
    // The page was asked although no dialog came up: whether the user sees a question is up to the
    // page's answer.
    EXPECT_EQ(viewOf(quiet)->leaveAsks(), 1);
}

// Window a is not set to ask, so its agreement comes at once and the same quit call goes on to c,
// the newest, and only then to b.
TEST_F(PageLeaveTest, QuittingAsksEveryPageAndStopsAtTheFirstStay) {
    StudioWindowController* a = delegate.openWindow(siteUrl("https://{H}/books/1"));
    StudioWindowController* b = delegate.openWindow(siteUrl("https://{H}/books/2"));
    StudioWindowController* c = delegate.openWindow(siteUrl("https://{H}/books/3"));
    for (StudioWindowController* asking : {b, c}) {
        viewOf(asking)->leaving = Leaving::asks;
        viewOf(asking)->touch();
    }
    windowSystem.setKeyWindow(a->window());

    quit();
    EXPECT_EQ(viewOf(a)->leaveAsks(), 1) << "the window in front first";
    ASSERT_EQ(dialogsOf(c).open.size(), 1u) << "then the newest";
    EXPECT_TRUE(dialogsOf(b).open.empty()) << "one question at a time";
    quit();
    EXPECT_EQ(dialogsOf(c).open.size(), 1u) << "asking again adds no question";
    dialogsOf(c).pressButton(1);
    // Posted work is run first, so that a count of 0 means the quit was dropped and is not merely
    // waiting for its turn.
    windowSystem.runPosted();
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(dialogsOf(b).open.empty()) << "quitting stopped at the first Stay";
    EXPECT_EQ(delegate.windows().size(), 3u) << "every window stays, the ones agreeing too";

    // A new quit starts over: c is asked again although it answered before. The count ends at 1,
    // so neither of the two requests that met the Stay comes back to life.
    quit();
    dialogsOf(c).pressButton(0);
    ASSERT_EQ(dialogsOf(b).open.size(), 1u);
    dialogsOf(b).pressButton(0);
    EXPECT_EQ(quits, 0) << "on a later turn";
    windowSystem.runPosted();
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(delegate.windows().size(), 3u) << "kept as they were for the next run";
}

// Here the page raises the question itself, through askQuestion, and the answer goes back to the
// page. No close or quit is under way.
TEST_F(PageLeaveTest, APageLeavingOnItsOwnHearsTheUsersAnswer) {
    StudioWindowController* window = openBook(1, Leaving::atOnce);
    const struct {
        const char* what;
        // No value means the dialog goes away without a button, which must count as Stay.
        std::optional<size_t> button;
        bool leave;
    } answers[] = {{"Leave", 0, true}, {"Stay", 1, false}, {"dismissed", std::nullopt, false}};
    for (const auto& c : answers) {
        SCOPED_TRACE(c.what);
        std::vector<bool> heard;
        viewOf(window)->askQuestion([&](bool leave) { heard.push_back(leave); });
        ASSERT_EQ(dialogsOf(window).open.size(), 1u);
        if (c.button) {
            dialogsOf(window).pressButton(*c.button);
        } else {
            dialogsOf(window).dismissMessage();
        }
        // Comparing the whole list checks the answer and also that it was given exactly once.
        EXPECT_EQ(heard, std::vector<bool>{c.leave});
        EXPECT_TRUE(window->window()->isVisible()) << "leaving a page is not closing its window";
    }
}

// Windows are opened oldest first, so index 3 is the newest. The one with the keyboard is asked
// first, then the others from 3 down to 0 without it: key 1 gives 1, 3, 2, 0. With no key window
// the order is plainly 3, 2, 1, 0.
TEST_F(PageLeaveTest, QuittingAsksTheWindowInFrontFirstThenTheOthersFromTheNewest) {
    const struct {
        const char* what;
        std::optional<size_t> key;
        std::vector<size_t> asked;
    } cases[] = {
        {"a window in the middle has the keyboard", 1, {1, 3, 2, 0}},
        {"the oldest has it", 0, {0, 3, 2, 1}},
        {"the newest has it", 3, {3, 2, 1, 0}},
        {"another application is in front", std::nullopt, {3, 2, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own platform and delegate, so no window or key window carries over.
        // The platform is declared first because the delegate built on it must be destroyed before
        // it.
        fake::FakePlatform fakes;
        AppDelegate app{fakes.platform(), test::productionSite()};
        std::vector<fake::FakeWebView*> views;
        for (int book = 0; book < 4; ++book) {
            StudioWindowController* window =
                app.openWindow(siteUrl("https://{H}/books/" + std::to_string(book)));
            views.push_back(viewOf(window));
            // With never, the page keeps each ask in heldLeaveAsks, where the test can see who is
            // being asked and answer by hand.
            views.back()->leaving = Leaving::never;
        }
        if (c.key) {
            fakes.windowSystem.setKeyWindow(app.windows()[*c.key]->window());
        }
        int quitting = 0;
        app.quitRequested([&] { ++quitting; });

        std::vector<size_t> asked;
        // Each turn finds the one page holding an ask and agrees for it, which makes the delegate
        // ask the next page before the loop comes round. After four turns every page has agreed.
        for (size_t turn = 0; turn < views.size(); ++turn) {
            std::vector<size_t> waiting;
            for (size_t index = 0; index < views.size(); ++index) {
                if (!views[index]->heldLeaveAsks.empty()) {
                    waiting.push_back(index);
                }
            }
            ASSERT_EQ(waiting.size(), 1u) << "one page at a time";
            asked.push_back(waiting[0]);
            // The ask is taken out of the list before it is answered, so this page no longer
            // counts as waiting when the next turn looks.
            auto answer = std::move(views[waiting[0]]->heldLeaveAsks.front());
            views[waiting[0]]->heldLeaveAsks.clear();
            answer(true);
        }
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(quitting, 0) << "on a later turn";
        fakes.windowSystem.runPosted();
        EXPECT_EQ(quitting, 1);
        EXPECT_EQ(app.windows().size(), 4u) << "nothing closed: kept for the next run";
    }
}

// The order would be a, c, b. c closes while a still owes its answer, so the quit has to skip it
// and go on to b.
TEST_F(PageLeaveTest, AWindowThatGoesDuringTheQuitIsPassedOverOrLetGo) {
    StudioWindowController* a = openBook(1, Leaving::never);
    StudioWindowController* b = openBook(2, Leaving::asks);
    StudioWindowController* c = openBook(3, Leaving::never);
    windowSystem.setKeyWindow(a->window());

    quit();
    ASSERT_EQ(viewOf(a)->heldLeaveAsks.size(), 1u);
    windowOf(c)->close();
    windowSystem.runPosted();
    ASSERT_EQ(delegate.windows().size(), 2u);
    viewOf(a)->heldLeaveAsks.front()(true);
    ASSERT_EQ(dialogsOf(b).open.size(), 1u) << "the newest, its window closed before its turn";

    // Its window closes under the open question: the page no longer holds the quit up, and
    // the question it leaves behind is no Stay.
    windowOf(b)->close();
    windowSystem.runPosted();
    EXPECT_EQ(quits, 1);
    // Only a is left, and the quit went through without closing it.
    EXPECT_EQ(delegate.windows().size(), 1u);
}

// Two wait on the same page here, the quit and the close button. One question serves both, and the
// single Leave has to reach each of them.
TEST_F(PageLeaveTest, ACloseDuringTheQuitSharesTheQuestion) {
    StudioWindowController* front = openBook(1, Leaving::asks);
    StudioWindowController* other = openBook(2, Leaving::asks);
    windowSystem.setKeyWindow(front->window());

    quit();
    windowOf(front)->requestClose();
    ASSERT_EQ(dialogsOf(front).open.size(), 1u);
    // Still 1: the close joined the ask under way instead of sending the page a second one.
    EXPECT_EQ(viewOf(front)->leaveAsks(), 1);
    dialogsOf(front).pressButton(0);
    EXPECT_FALSE(front->window()->isVisible()) << "the close heard Leave";
    ASSERT_EQ(dialogsOf(other).open.size(), 1u) << "and so did the quit";
    dialogsOf(other).pressButton(0);
    windowSystem.runPosted();
    EXPECT_EQ(quits, 1);
    // This page agreed to the quit alone, and quitting does not close windows, so it stays visible
    // where the front one went.
    EXPECT_TRUE(other->window()->isVisible());
}

// In each row ask starts the leaving and letGo tells whether it went through, so one loop can time
// both a close and a quit.
TEST_F(PageLeaveTest, APageThatCannotAnswerIsLetGoOnceItsPatienceRunsOut) {
    const struct {
        const char* what;
        std::function<void(StudioWindowController*)> ask;
        std::function<bool(StudioWindowController*)> letGo;
    } ways[] = {
        {"closing its window", [](StudioWindowController* window) { window->requestClose(); },
         [](StudioWindowController* window) { return !window->window()->isVisible(); }},
        {"quitting",
         [this](StudioWindowController*) {
             quit();
             windowSystem.runPosted();
         },
         [this](StudioWindowController*) {
             // An agreed quit arrives as posted work, so that has to run before the count is read.
             // No other row raises the count.
             windowSystem.runPosted();
             return quits > 0;
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        StudioWindowController* window = openBook(1, Leaving::never);
        windowSystem.setKeyWindow(window->window());
        way.ask(window);
        // The two steps add up to exactly the patience: false 1 ms before it and true on it, so a
        // limit that is too short or too long fails.
        windowSystem.letTimePass(PageLeave::patience - 1ms);
        EXPECT_FALSE(way.letGo(window));
        windowSystem.letTimePass(1ms);
        EXPECT_TRUE(way.letGo(window));
        // The quit leaves its window open, so it is closed here for the next round, with close()
        // because requestClose() would wait again for a page that does not answer.
        windowOf(window)->close();
        windowSystem.setKeyWindow(nullptr);
        windowSystem.runPosted();
    }
}

// A page waiting on its alert cannot answer, nor have asked to stay: quitting does not wait
// out its patience, and asks the other pages as before.
TEST_F(PageLeaveTest, QuittingGoesOnAtOnceOverAPageWaitingOnItsDialog) {
    StudioWindowController* held = openBook(1, Leaving::never);
    StudioWindowController* asking = openBook(2, Leaving::asks);
    windowSystem.setKeyWindow(held->window());
    int alerts = 0;
    // Counting the alert's answers shows when it is dismissed, and that this happens once.
    held->webViewRunScriptDialog({ScriptDialog::Kind::alert, "again", std::nullopt},
                                 [&](const ScriptDialogAnswer&) { ++alerts; });
    quit();
    EXPECT_EQ(viewOf(held)->leaveAsks(), 0);
    ASSERT_EQ(dialogsOf(asking).open.size(), 1u) << "the next page is asked at once";
    dialogsOf(asking).pressButton(1);
    windowSystem.runPosted();
    EXPECT_EQ(alerts, 0) << "a quit that stopped dismisses nothing";

    quit();
    dialogsOf(asking).pressButton(0);
    // The alert goes as soon as the last page agrees, one turn before the quit itself: alerts is 1
    // here while quits is still 0.
    EXPECT_EQ(alerts, 1) << "the quit agreed, the alert is dismissed";
    EXPECT_EQ(quits, 0);
    windowSystem.runPosted();
    EXPECT_EQ(quits, 1);
}

TEST_F(PageLeaveTest, APageIsWaitedForWhileItsQuestionIsOpen) {
    StudioWindowController* window = openBook(1, Leaving::never);
    // The page asks as it goes elsewhere on its own, and is then asked by a close.
    viewOf(window)->askQuestion();
    window->requestClose();
    windowSystem.letTimePass(PageLeave::patience * 10);
    EXPECT_TRUE(window->window()->isVisible()) << "the user is reading the question";

    // This Leave answers the page's own question. The close still waits for a reply the page never
    // gives, and its patience runs in full from this moment, with none of the reading time taken
    // off.
    dialogsOf(window).pressButton(0);
    windowSystem.letTimePass(PageLeave::patience - 1ms);
    EXPECT_TRUE(window->window()->isVisible());
    windowSystem.letTimePass(1ms);
    EXPECT_FALSE(window->window()->isVisible()) << "answered, then silent: let go";
}

// The first ask is answered at once. If its timer were left running, it would end the second ask
// after only half the patience, since half has already passed when the close asks.
TEST_F(PageLeaveTest, EachAskGetsItsWholePatience) {
    StudioWindowController* window = openBook(1, Leaving::atOnce);
    quit();
    windowSystem.runPosted();
    ASSERT_EQ(quits, 1);

    windowSystem.letTimePass(PageLeave::patience / 2);
    viewOf(window)->leaving = Leaving::never;
    window->requestClose();
    windowSystem.letTimePass(PageLeave::patience - 1ms);
    EXPECT_TRUE(window->window()->isVisible()) << "the earlier ask's patience is not this one's";
    windowSystem.letTimePass(1ms);
    EXPECT_FALSE(window->window()->isVisible());
}

}  // namespace
}  // namespace quorla
