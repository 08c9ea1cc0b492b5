// A page with unsaved words is asked before its window closes or the application quits.
#include <gtest/gtest.h>

#include "MainLoop.h"
#include "PageTouch.h"
#include "StudioHarness.h"

namespace quorla::e2e {
namespace {

constexpr const char* editorPath = "/books/night-garden/edit";

// Words typed into the editor after the user clicked in it: the page then asks before it is
// left.
void typeWords(StudioWindowController& controller, const std::string& words) {
    touchPage(controller, "editor");
    StudioHarness::evaluate(controller,
                            "const editor = document.getElementById('editor');"
                            "editor.focus();"
                            "document.execCommand('insertText', false, '" +
                                words + "'); 'typed'");
}

std::string editorText(StudioWindowController& controller) {
    return StudioHarness::evaluate(controller, "document.getElementById('editor').innerText");
}

TEST(LeavePage, ClosingAWindowWithUnsavedWordsAsksAndStayKeepsThem) {
    StudioHarness studio;
    studio.startWithoutWindows();
    // The engine gives a page 50 ms to start asking before it closes the window anyway: a
    // page slower than that must be asked all the same.
    for (const std::string& page : {std::string(editorPath), std::string(editorPath) + "?busy"}) {
        SCOPED_TRACE(page);
        auto& window = studio.openWindow(page);
        ASSERT_TRUE(StudioHarness::waitForPage(window, page));
        typeWords(window, "A sentence not yet saved.");

        gtk_window_close(StudioHarness::window(window).window());
        auto question = studio.waitForDialog(window);
        ASSERT_TRUE(question) << "the page was not asked";
        EXPECT_EQ(question->heading, "127.0.0.1");
        EXPECT_EQ(question->body, "Leave this page? Changes you made may not be saved.");
        EXPECT_EQ(question->buttons, (std::vector<std::string>{"Leave", "Stay"}));
        question->press(1);
        drainPending();
        ASSERT_EQ(studio.windows().size(), 1u);
        EXPECT_TRUE(StudioHarness::window(window).isVisible());
        EXPECT_NE(editorText(window).find("A sentence not yet saved."), std::string::npos);

        gtk_window_close(StudioHarness::window(window).window());
        question = studio.waitForDialog(window);
        ASSERT_TRUE(question);
        question->press(0);
        EXPECT_TRUE(waitUntil([&] { return studio.windows().empty(); })) << "Leave closes it";
    }
}

TEST(LeavePage, QuittingAsksThePageWithUnsavedWordsAndStayKeepsTheApplication) {
    StudioHarness studio;
    studio.startWithoutWindows();
    auto& quiet = studio.openWindow("/books");
    auto& editing = studio.openWindow(editorPath);
    ASSERT_TRUE(StudioHarness::waitForPage(quiet, "/books"));
    ASSERT_TRUE(StudioHarness::waitForPage(editing, editorPath));
    typeWords(editing, "Unsaved.");

    // Stay, then Quit again and Leave: had Stay not stopped the first Quit, there would be
    // no second question.
    EXPECT_EQ(studio.quit({1, 0}), (std::vector<std::string>{"127.0.0.1", "127.0.0.1"}));
}

TEST(LeavePage, APageLeavingItselfAsksInTheSameDialog) {
    StudioHarness studio;
    studio.startWithoutWindows();
    auto& window = studio.openWindow(editorPath);
    ASSERT_TRUE(StudioHarness::waitForPage(window, editorPath));
    typeWords(window, "Unsaved.");

    StudioHarness::evaluate(window, "setTimeout(() => { location.href = '/books'; }, 0); 'going'");
    auto question = studio.waitForDialog(window);
    ASSERT_TRUE(question);
    EXPECT_EQ(question->heading, "127.0.0.1");
    EXPECT_EQ(question->body, "Leave this page? Changes you made may not be saved.");
    question->escape();
    drainPending();
    EXPECT_TRUE(StudioHarness::waitForPage(window, editorPath)) << "Escape stays";
    EXPECT_EQ(studio.windows().size(), 1u) << "and the window was never to close";
    EXPECT_NE(editorText(window).find("Unsaved."), std::string::npos);

    StudioHarness::evaluate(window, "setTimeout(() => { location.href = '/books'; }, 0); 'going'");
    question = studio.waitForDialog(window);
    ASSERT_TRUE(question);
    question->press(0);
    EXPECT_TRUE(StudioHarness::waitForPage(window, "/books"));
    EXPECT_EQ(studio.windows().size(), 1u) << "leaving a page is not closing its window";
}

// Only a page the user clicked, tapped or typed in since it loaded may ask: one merely shown
// cannot keep its window.
TEST(LeavePage, OnlyAPageTheUserClickedAsksBeforeItsWindowCloses) {
    constexpr const char* insistent = "/books/insistent";
    StudioHarness studio;
    studio.startWithoutWindows();
    QUORLA_SKIP_WITHOUT_X11("a user's click is made with the real pointer");
    auto& untouched = studio.openWindow(insistent);
    ASSERT_TRUE(StudioHarness::waitForPage(untouched, insistent));
    // The harness's scripts, and clicks made from script, are not the user's.
    StudioHarness::click(untouched, "spot");
    EXPECT_TRUE(studio.closeWindow(untouched)) << "closed without a question";

    auto& touched = studio.openWindow(insistent);
    ASSERT_TRUE(StudioHarness::waitForPage(touched, insistent));
    touchPage(touched, "spot");
    gtk_window_close(StudioHarness::window(touched).window());
    auto question = studio.waitForDialog(touched);
    ASSERT_TRUE(question);
    EXPECT_EQ(question->body, "Leave this page? Changes you made may not be saved.");
    question->press(1);
    drainPending();
    EXPECT_TRUE(StudioHarness::window(touched).isVisible()) << "Stay keeps it";

    // Reloading asks the touched page too; the new document is untouched again.
    touched.webView().port().reload();
    question = studio.waitForDialog(touched);
    ASSERT_TRUE(question);
    question->press(0);
    ASSERT_TRUE(StudioHarness::waitForPage(touched, insistent));
    EXPECT_TRUE(studio.closeWindow(touched));
}

}  // namespace
}  // namespace quorla::e2e
