// What a page may ask of the user: a question before it is left only once the user touched it,
// no more dialogs once the user refused a flood of them, and nothing that outlasts a close.
#include <gtest/gtest.h>

#include <algorithm>

#include "ControllerFixture.h"
#include "core/DialogFlood.h"

namespace quorla {
namespace {

using namespace std::chrono_literals;
using Kind = ScriptDialog::Kind;

// Plays the page's part against a real controller: run makes the page's request, commit starts a
// new document, and the fake dialogs stand for the user's replies.
class PageDialogsTest : public test::ControllerFixture {
public:
    void SetUp() override {
        controller = open("https://{H}/books/1");
        // The newest window's dialogs are the last in the list, so this has to follow open.
        dialogs = windowSystem.dialogs().back();
    }

    // The page's dialog of this kind; its answers, once given, are in `answers`.
    void run(Kind kind) {
        // The answer may come inside this call, when no dialog is shown, or later from
        // pressButton. The size of answers therefore tells whether the page still waits.
        controller->webViewRunScriptDialog({kind, "Saved", std::nullopt},
                                           [this](ScriptDialogAnswer a) { answers.push_back(a); });
    }
    void commit() { webView->pageLoad().webViewDidCommit(); }
    bool closed() const { return std::ranges::count(window->calls(), "close") > 0; }

    // Ahead of the window, whose dialogs still answer as it goes.
    std::vector<ScriptDialogAnswer> answers;
    std::unique_ptr<StudioWindowController> controller;
    // Not owned, and it belongs to one window: a test that opens another window has to fetch it
    // again.
    fake::FakeDialogs* dialogs = nullptr;
};

TEST_F(PageDialogsTest, OnlyAPageTheUserTouchedSinceItLoadedAsksBeforeItIsLeft) {
    const struct {
        const char* what;
        std::function<void(PageDialogsTest&)> before;
        bool asks;
    } cases[] = {
        {"never touched", [](PageDialogsTest&) {}, false},
        {"touched", [](PageDialogsTest& t) { t.webView->touch(); }, true},
        {"touched, then another document",
         [](PageDialogsTest& t) {
             t.webView->touch();
             t.commit();
         },
         false},
        {"touched in the new document",
         [](PageDialogsTest& t) {
             t.commit();
             t.webView->touch();
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new document for each case, so that a touch from the case before does not count.
        commit();
        answers.clear();
        c.before(*this);
        run(Kind::beforeUnload);
        if (c.asks) {
            ASSERT_EQ(dialogs->open.size(), 1u);
            // Button 0 is Leave and button 1 is Stay. Pressing one also takes the dialog off the
            // open list, which the next case needs to find empty.
            dialogs->pressButton(1);
            ASSERT_EQ(answers.size(), 1u);
            EXPECT_FALSE(answers[0].confirmed) << "Stay";
        } else {
            EXPECT_TRUE(dialogs->open.empty()) << "no question";
            ASSERT_EQ(answers.size(), 1u) << "answered at once";
            EXPECT_TRUE(answers[0].confirmed) << "the page may go";
        }
    }
}

// The page is left untouched since SetUp. Its question is therefore settled without a dialog and
// the close goes through within requestClose, with no posted work to run.
TEST_F(PageDialogsTest, AnUntouchedPageWithAQuestionIsClosedWithoutIt) {
    webView->leaving = fake::FakeWebView::Leaving::asks;
    controller->requestClose();
    EXPECT_TRUE(dialogs->open.empty());
    EXPECT_TRUE(closed());
}

TEST_F(PageDialogsTest, ClosingDismissesThePagesDialogAndWinsOverTheDialogsThatFollow) {
    enum class Shown { scriptDialog, chooser, print };
    struct Case {
        const char* what;
        std::function<void(PageDialogsTest&)> show;
        Shown shown;
    };
    // One entry for each time a chooser's callback ran, where nullopt means that nothing was
    // chosen. The callbacks refer to this local, which goes before the controller does, so each
    // chooser has to be answered within the test body.
    std::vector<std::optional<std::vector<std::string>>> chosen;
    const Case cases[] = {
        {"alert", [](PageDialogsTest& t) { t.run(Kind::alert); }, Shown::scriptDialog},
        {"confirm", [](PageDialogsTest& t) { t.run(Kind::confirm); }, Shown::scriptDialog},
        {"prompt", [](PageDialogsTest& t) { t.run(Kind::prompt); }, Shown::scriptDialog},
        {"file chooser",
         [&chosen](PageDialogsTest& t) {
             t.controller->webViewRunOpenPanel(
                 {}, [&chosen](auto paths) { chosen.push_back(std::move(paths)); });
         },
         Shown::chooser},
        {"print dialog",
         [](PageDialogsTest& t) { ASSERT_TRUE(t.controller->webViewPrintDialogOpening(true)); },
         Shown::print},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The earlier case closed its window, so each case gets its own. The old controller is
        // destroyed only once open has returned; the lists are cleared after that, so nothing it
        // may still answer is counted.
        controller = open("https://{H}/books/1");
        dialogs = windowSystem.dialogs().back();
        // Touched, and the page would ask: a page waiting on its dialog cannot, all the same.
        webView->touch();
        webView->leaving = fake::FakeWebView::Leaving::asks;
        answers.clear();
        chosen.clear();
        c.show(*this);
        // The engine shows the print dialog itself, so the fake's list stays empty for that case.
        ASSERT_EQ(dialogs->open.size(), c.shown == Shown::print ? 0u : 1u);
        EXPECT_TRUE(webView->userInputHeld) << "the page gets no clicks it would get later";

        controller->requestClose();
        EXPECT_EQ(dialogs->dismissals, 1) << "the print dialog, which the engine shows, too";
        EXPECT_FALSE(closed()) << "a print dialog's loop ends first";
        // The close is posted when a dialog is up, unlike the direct close of an untouched page,
        // so that the dialog's own loop can unwind first.
        windowSystem.runPosted();
        EXPECT_TRUE(closed());
        EXPECT_EQ(webView->leaveAsks(), 0) << "the page was not asked to leave";
        EXPECT_TRUE(dialogs->open.empty());
        switch (c.shown) {
            case Shown::scriptDialog:
                // Dismissed: an alert goes on, a confirm is false, a prompt gets null.
                ASSERT_EQ(answers.size(), 1u);
                EXPECT_FALSE(answers[0].confirmed);
                EXPECT_FALSE(answers[0].text);
                break;
            case Shown::chooser:
                EXPECT_EQ(chosen,
                          (std::vector<std::optional<std::vector<std::string>>>{std::nullopt}));
                break;
            case Shown::print:
                // The test stands in for the engine here: an opening that was allowed is matched
                // by this call, and only then is the page's input expected to be released.
                controller->webViewPrintDialogClosed();
                break;
        }
        EXPECT_FALSE(webView->userInputHeld);

        // An alert loop goes on while the window closes: nothing more is shown.
        answers.clear();
        // The order of the kinds fixes the indexes below: 1 is the confirm, 2 the prompt and 3 the
        // question before leaving.
        for (const Kind kind : {Kind::alert, Kind::confirm, Kind::prompt, Kind::beforeUnload}) {
            run(kind);
        }
        EXPECT_TRUE(dialogs->open.empty());
        ASSERT_EQ(answers.size(), 4u) << "each answered at once";
        EXPECT_FALSE(answers[1].confirmed);
        EXPECT_FALSE(answers[2].text);
        EXPECT_TRUE(answers[3].confirmed) << "the page goes";
        chosen.clear();
        controller->webViewRunOpenPanel({}, [&chosen](auto paths) { chosen.push_back(paths); });
        EXPECT_EQ(chosen, (std::vector<std::optional<std::vector<std::string>>>{std::nullopt}));
        EXPECT_FALSE(controller->webViewPrintDialogOpening(true)) << "nor a print dialog";
    }
}

// The counterpart of the case above: with the alert already answered, requestClose does ask the
// page, and Stay keeps the window open.
TEST_F(PageDialogsTest, AWindowWhosePageShowsNoDialogStillLetsThePageAsk) {
    webView->touch();
    webView->leaving = fake::FakeWebView::Leaving::asks;
    // A dialog answered before the close holds nothing up.
    run(Kind::alert);
    dialogs->pressButton(0);
    controller->requestClose();
    ASSERT_EQ(dialogs->open.size(), 1u);
    EXPECT_EQ(dialogs->open[0].message.buttons, (std::vector<std::string>{"Leave", "Stay"}));
    dialogs->pressButton(1);
    EXPECT_FALSE(closed());
}

TEST_F(PageDialogsTest, ADialogSoonAfterTheLastOffersToRefuseThePageMore) {
    // Gives the text of the check box on the open dialog, or nothing when it has none. With no
    // dialog open, at throws and the test fails there.
    const auto offered = [&] { return dialogs->open.at(0).message.check; };
    run(Kind::alert);
    EXPECT_FALSE(offered()) << "a first dialog is no flood";
    dialogs->pressButton(0);
    // The limit is exclusive: a gap one millisecond short of soon brings the offer, while a gap of
    // exactly soon, further down, does not.
    windowSystem.letTimePass(DialogFlood::soon - 1ms);
    run(Kind::confirm);
    EXPECT_EQ(offered(), std::optional<std::string>("Don't allow this page to show more dialogs"));
    // The box is left unticked, so the offer alone refuses nothing and the next alert is still
    // shown.
    dialogs->pressButton(0);
    windowSystem.letTimePass(DialogFlood::soon);
    run(Kind::alert);
    EXPECT_FALSE(offered()) << "dialogs far apart are no flood";
    dialogs->pressButton(0);
    EXPECT_EQ(answers.size(), 3u);
}

TEST_F(PageDialogsTest, ARefusedPageGetsNoDialogsUntilItsNextDocument) {
    // Without this touch the question before leaving would be skipped anyway, and the last answer
    // below would prove nothing about the refusal.
    webView->touch();
    run(Kind::alert);
    dialogs->pressButton(0);
    run(Kind::alert);
    ASSERT_TRUE(dialogs->open.at(0).message.check);
    // The last argument ticks the box, and that is what refuses further dialogs; the button still
    // answers this alert.
    dialogs->pressButton(0, "", true);
    answers.clear();

    for (const Kind kind : {Kind::alert, Kind::confirm, Kind::prompt, Kind::beforeUnload}) {
        run(kind);
    }
    EXPECT_TRUE(dialogs->open.empty());
    ASSERT_EQ(answers.size(), 4u) << "each answered at once";
    EXPECT_FALSE(answers[1].confirmed) << "a confirm is cancelled";
    EXPECT_FALSE(answers[2].text) << "a prompt gets null";
    EXPECT_TRUE(answers[3].confirmed) << "the page may go without asking";
    EXPECT_FALSE(controller->webViewPrintDialogOpening(true)) << "nor print";
    // The argument tells who asked: true for the page's own print, false for the menu's. Only the
    // page's is refused.
    ASSERT_TRUE(controller->webViewPrintDialogOpening(false)) << "the menu's Print is the user's";
    controller->webViewPrintDialogClosed();
    EXPECT_FALSE(closed());

    // A new document lifts the refusal and also forgets the last dialog's time: the alert follows
    // at once, yet it comes without the check box.
    commit();
    run(Kind::alert);
    ASSERT_EQ(dialogs->open.size(), 1u) << "the next document may";
    EXPECT_FALSE(dialogs->open[0].message.check);
}

}  // namespace
}  // namespace quorla
