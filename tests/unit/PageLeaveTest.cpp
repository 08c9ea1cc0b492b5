// Whether a page may be left: one question for everyone who waits on it, every page asked in
// turn before quitting, and a page that cannot answer let go.
#include "core/PageLeave.h"

#include <gtest/gtest.h>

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

class PageLeaveTest : public test::AppDelegateFixture {
protected:
    static fake::FakeDialogs& dialogsOf(StudioWindowController* controller) {
        return static_cast<fake::FakeDialogs&>(controller->dialogs());
    }
    void quit() {
        delegate.quitRequested([this] { ++quits; });
    }

    int quits = 0;
};

TEST_F(PageLeaveTest, ClosingAsksThePageAndStayKeepsTheWindow) {
    StudioWindowController* window = delegate.openWindow(siteUrl("https://{H}/books/1"));
    viewOf(window)->leaving = Leaving::asks;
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
        ASSERT_EQ(dialogs.open.size(), 1u);
        EXPECT_EQ(dialogs.open[0].message.heading, siteText("{H}"));
        EXPECT_EQ(dialogs.open[0].message.body,
                  "Leave this page? Changes you made may not be saved.");
        EXPECT_EQ(dialogs.open[0].message.buttons, (std::vector<std::string>{"Leave", "Stay"}));
        EXPECT_TRUE(dialogs.open[0].message.destructive) << "leaving gives up the words";
        dialogs.pressButton(1);
        EXPECT_TRUE(window->window()->isVisible());
        EXPECT_EQ(delegate.windows().size(), 1u);
    }
    EXPECT_EQ(viewOf(window)->loads().size(), 1u) << "the page was not touched";

    window->commands().perform(MenuCommand::close);
    dialogs.pressButton(0);
    EXPECT_TRUE(delegate.windows().empty()) << "Leave closes it";

    StudioWindowController* quiet = delegate.openWindow(siteUrl("https://{H}/books/2"));
    windowOf(quiet)->requestClose();
    EXPECT_TRUE(delegate.windows().empty()) << "a page that does not ask closes at once";
    EXPECT_EQ(viewOf(quiet)->leaveAsks(), 1);
}

TEST_F(PageLeaveTest, QuittingAsksEveryPageAndStopsAtTheFirstStay) {
    StudioWindowController* a = delegate.openWindow(siteUrl("https://{H}/books/1"));
    StudioWindowController* b = delegate.openWindow(siteUrl("https://{H}/books/2"));
    StudioWindowController* c = delegate.openWindow(siteUrl("https://{H}/books/3"));
    viewOf(b)->leaving = Leaving::asks;
    viewOf(c)->leaving = Leaving::asks;
    windowSystem.setKeyWindow(a->window());

    quit();
    EXPECT_EQ(viewOf(a)->leaveAsks(), 1) << "the window in front first";
    ASSERT_EQ(dialogsOf(c).open.size(), 1u) << "then the newest";
    EXPECT_TRUE(dialogsOf(b).open.empty()) << "one question at a time";
    quit();
    EXPECT_EQ(dialogsOf(c).open.size(), 1u) << "asking again adds no question";
    dialogsOf(c).pressButton(1);
    windowSystem.runPosted();
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(dialogsOf(b).open.empty()) << "quitting stopped at the first Stay";
    EXPECT_EQ(delegate.windows().size(), 3u) << "every window stays, the ones agreeing too";

    quit();
    dialogsOf(c).pressButton(0);
    ASSERT_EQ(dialogsOf(b).open.size(), 1u);
    dialogsOf(b).pressButton(0);
    EXPECT_EQ(quits, 0) << "on a later turn";
    windowSystem.runPosted();
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(delegate.windows().size(), 3u) << "kept as they were for the next run";
}

}  // namespace
}  // namespace quorla
