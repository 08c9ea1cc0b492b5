// What a page may ask of the user: a question before it is left only once the user touched it.
#include <gtest/gtest.h>

#include <algorithm>

#include "ControllerFixture.h"

namespace quorla {
namespace {

using Kind = ScriptDialog::Kind;

class PageDialogsTest : public test::ControllerFixture {
public:
    void SetUp() override {
        controller = open("https://{H}/books/1");
        dialogs = windowSystem.dialogs().back();
    }

    // The page's dialog of this kind; its answers, once given, are in `answers`.
    void run(Kind kind) {
        controller->webViewRunScriptDialog({kind, "Saved", std::nullopt},
                                           [this](ScriptDialogAnswer a) { answers.push_back(a); });
    }
    void commit() { webView->pageLoad().webViewDidCommit(); }
    bool closed() const { return std::ranges::count(window->calls(), "close") > 0; }

    // Ahead of the window, whose dialogs still answer as it goes.
    std::vector<ScriptDialogAnswer> answers;
    std::unique_ptr<StudioWindowController> controller;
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
        commit();
        answers.clear();
        c.before(*this);
        run(Kind::beforeUnload);
        if (c.asks) {
            ASSERT_EQ(dialogs->open.size(), 1u);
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

TEST_F(PageDialogsTest, AnUntouchedPageWithAQuestionIsClosedWithoutIt) {
    webView->leaving = fake::FakeWebView::Leaving::asks;
    controller->requestClose();
    EXPECT_TRUE(dialogs->open.empty());
    EXPECT_TRUE(closed());
}

}  // namespace
}  // namespace quorla
