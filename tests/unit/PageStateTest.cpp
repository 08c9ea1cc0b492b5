/*
 * Checks that a page's badge, menus and undo labels reach the launcher and the shared menu bar for
 * the window in front, and that a new page or a closing window clears them. PageStateRulesTest
 * makes page states directly on the fake windows and tells them by hand what happens.
 * PageStateTest goes through two window controllers instead, to see that a window's own events
 * lead to the same results. Both read the outcome back from fake ports, and both change the key
 * window before sending the event that tells of it.
 */
#include "core/PageState.h"

#include <gtest/gtest.h>

#include <memory>

#include "ControllerFixture.h"
#include "core/MainMenu.h"

namespace quorla {
namespace {

using test::siteText;

// What the launcher and the shared menu bar show, with two windows A and B.
class PageStateTest : public test::ControllerFixture {
protected:
    // open() leaves its window and view in the fixture's window and webView, so they are copied
    // out before the second call replaces them. A is made key at the end and is in front, although
    // B was opened later.
    void SetUp() override {
        menuBar.install(MainMenu::build());
        a = open("https://{H}/books/1");
        windowA = window;
        viewA = webView;
        b = open("https://{H}/books/2");
        windowB = window;
        viewB = webView;
        windowSystem.setKeyWindow(windowA);
    }

    // No value means nothing was ever published. That differs from LauncherBadge{}, which was
    // published to take a badge away.
    std::optional<LauncherBadge> shownBadge() const {
        if (desktop.badges.empty()) {
            return std::nullopt;
        }
        return desktop.badges.back();
    }

    // The tag tells page menus from the application's own. Each is listed as its title and its
    // first item's target, so "A menu@A" shows both the menu and the window it belongs to.
    std::vector<std::string> pageMenus() const {
        std::vector<std::string> titles;
        for (const auto& entry : menuBarPort.shown.items) {
            if (entry.tag == StudioMenus::pageMenuTag) {
                titles.push_back(entry.title + "@" + entry.submenu->items[0].target.value_or(""));
            }
        }
        return titles;
    }

    // Undo is taken to be the first item of the Edit menu. Without an Edit menu the result is
    // empty, which matches no title expected here.
    std::string undoTitle() const {
        for (const auto& entry : menuBarPort.shown.items) {
            if (entry.submenu && entry.submenu->title == "Edit") {
                return entry.submenu->items[0].title;
            }
        }
        return "";
    }

    // The menu needs one item, because pageMenus reads the target of the first.
    static std::vector<StudioMenus::Menu> menu(const std::string& title) {
        StudioMenus::Item item;
        item.id = "x";
        item.label = "X";
        return {{title, {item}}};
    }

    std::unique_ptr<StudioWindowController> a;
    std::unique_ptr<StudioWindowController> b;
    fake::FakeWindow* windowA = nullptr;
    fake::FakeWindow* windowB = nullptr;
    fake::FakeWebView* viewA = nullptr;
    fake::FakeWebView* viewB = nullptr;
};

// The page states of A and B on their own, each told what its window does.
class PageStateRulesTest : public PageStateTest {
protected:
    // The id comes back as the target of the page's menu items. The controllers hold page states
    // of their own for the same windows, but the rules tests leave those alone.
    std::unique_ptr<PageState> stateOf(fake::FakeWindow* of, const std::string& id) {
        return std::make_unique<PageState>(
            PageState::Outputs{windowSystem, menuBar, desktop, of, id});
    }

    // The base SetUp has to run first, since the states are made on the windows it opens.
    void SetUp() override {
        PageStateTest::SetUp();
        pageA = stateOf(windowA, "A");
        pageB = stateOf(windowB, "B");
    }

    std::unique_ptr<PageState> pageA;
    std::unique_ptr<PageState> pageB;
};

TEST_F(PageStateRulesTest, OnlyTheFrontWindowPublishesAndComingToTheFrontRepublishes) {
    pageA->setBadge("3");
    // B's badge is kept though not shown: the 5 appears later from windowBecameFront alone, with
    // no second setBadge.
    pageB->setBadge("5");
    EXPECT_EQ(shownBadge(), (LauncherBadge{3, false})) << "B is in the background";

    windowSystem.setKeyWindow(windowB);
    pageB->windowBecameFront();
    EXPECT_EQ(shownBadge(), (LauncherBadge{5, false}));

    // Cleared while A is behind. When A comes forward its empty badge must replace B's 5, not be
    // skipped as nothing to show.
    pageA->setBadge("");
    windowSystem.setKeyWindow(windowA);
    pageA->windowBecameFront();
    EXPECT_EQ(shownBadge(), LauncherBadge{}) << "A's empty badge removes it";
}

TEST_F(PageStateRulesTest, MenusAndUndoFollowTheWindowInFront) {
    pageA->setMenus(menu("A menu"));
    pageB->setMenus(menu("B menu"));
    pageB->setUndoLabels("Typing", std::nullopt);
    EXPECT_EQ(pageMenus(), std::vector<std::string>{"A menu@A"});
    EXPECT_EQ(undoTitle(), "Undo");

    windowSystem.setKeyWindow(windowB);
    // Read just before the event, so only what the event causes is counted.
    const int shows = menuBarPort.shows;
    pageB->windowBecameFront();
    EXPECT_EQ(pageMenus(), std::vector<std::string>{"B menu@B"});
    EXPECT_EQ(undoTitle(), "Undo Typing");
    EXPECT_EQ(menuBarPort.shows, shows + 1) << "menus and undo shown together";

    // Another application in front: no window of ours is key, every change shows.
    windowSystem.setKeyWindow(nullptr);
    // B was the last in front, yet A may publish now, and its menu replaces B's.
    pageA->setMenus(menu("A again"));
    EXPECT_EQ(pageMenus(), std::vector<std::string>{"A again@A"});
}

// Each window's own menu bar shows its own page's menus and undo, in front or behind.
TEST_F(PageStateRulesTest, EachWindowsOwnMenusShowItsOwnPage) {
    const auto titlesOf = [](const fake::FakeWindow* shown) {
        std::vector<std::string> titles;
        for (const auto& entry : shown->ownMenus->items) {
            titles.push_back(entry.title);
        }
        return titles;
    };
    // Edit is at index 1 and page menus go in after View, at index 3, so they never shift it.
    const auto undoOf = [](const fake::FakeWindow* shown) {
        return shown->ownMenus->items[1].submenu->items[0].title;
    };
    // An ASSERT, because both helpers above dereference ownMenus.
    ASSERT_TRUE(windowA->ownMenus && windowB->ownMenus) << "every window has its menus at once";
    pageA->setMenus(menu("Chapter"));
    pageB->setMenus(menu("Outline"));
    pageB->setUndoLabels("Typing", std::nullopt);
    EXPECT_EQ(titlesOf(windowA),
              (std::vector<std::string>{"File", "Edit", "View", "Chapter", "Window", "Help"}));
    EXPECT_EQ(titlesOf(windowB),
              (std::vector<std::string>{"File", "Edit", "View", "Outline", "Window", "Help"}));
    EXPECT_EQ(undoOf(windowA), "Undo");
    EXPECT_EQ(undoOf(windowB), "Undo Typing") << "B is behind and still shows its own";
    EXPECT_EQ(windowB->ownMenus->items[3].submenu->items[0].target, "B");

    pageB->pageCommitted();
    EXPECT_EQ(titlesOf(windowB),
              (std::vector<std::string>{"File", "Edit", "View", "Window", "Help"}));
    EXPECT_EQ(undoOf(windowB), "Undo");
}

TEST_F(PageStateRulesTest, ClosingTheFrontWindowClearsWhatItShowed) {
    pageA->setBadge("3");
    pageA->setMenus(menu("A menu"));
    pageA->setUndoLabels("Typing", "Move");
    // The background window closes first: what A shows must survive it, or closing any window
    // would wipe the menu bar of the one in use.
    pageB->windowClosing();
    EXPECT_EQ(shownBadge(), (LauncherBadge{3, false})) << "a background window changes nothing";
    EXPECT_EQ(pageMenus().size(), 1u);
    EXPECT_EQ(undoTitle(), "Undo Typing");

    pageA->windowClosing();
    EXPECT_TRUE(pageMenus().empty());
    EXPECT_EQ(undoTitle(), "Undo");
    EXPECT_EQ(shownBadge(), LauncherBadge{});
}

TEST_F(PageStateRulesTest, EveryNewPageStartsClean) {
    pageA->setBadge("3");
    pageA->setMenus(menu("A menu"));
    pageA->setUndoLabels("Typing", "Move");
    pageA->setTitlebar(true);
    // Everything was set beforehand, so each check sees a value go. The first four look at what is
    // shown, the last four at the state itself: a badge left there would return the next time the
    // window came to the front.
    pageA->pageCommitted();
    EXPECT_EQ(shownBadge(), LauncherBadge{});
    EXPECT_TRUE(pageMenus().empty());
    EXPECT_EQ(undoTitle(), "Undo");
    EXPECT_FALSE(windowA->isTitlebarIntegrated());
    EXPECT_TRUE(pageA->menus().empty());
    EXPECT_EQ(pageA->badge(), "");
    EXPECT_FALSE(pageA->undoLabel());
    EXPECT_FALSE(pageA->redoLabel());
}

TEST_F(PageStateRulesTest, TheTitleBarChangesOnlyWhenAskedForTheOtherState) {
    pageA->setTitlebar(true);
    pageA->setTitlebar(true);
    pageA->setTitlebar(false);
    pageA->setTitlebar(false);
    // Four requests make two calls, because asking for the state the window already has is
    // dropped.
    EXPECT_EQ(windowA->calls(), (std::vector<std::string>{"integrate", "unintegrate"}));
}

// A window the platform could not make is never in front: it keeps its state to itself.
TEST_F(PageStateRulesTest, WithoutAWindowNothingIsPublished) {
    // With no key window, a state that has a window would publish, so the silence below can only
    // come from the missing window.
    windowSystem.setKeyWindow(nullptr);
    const auto windowless = stateOf(nullptr, "C");
    windowless->setBadge("4");
    windowless->setMenus(menu("C menu"));
    windowless->setTitlebar(true);
    windowless->windowClosing();
    EXPECT_TRUE(desktop.badges.empty());
    EXPECT_TRUE(pageMenus().empty());
    EXPECT_EQ(windowless->badge(), "4");
}

// The windows tell their page state what happens to them.
TEST_F(PageStateTest, BecomingKeyRepublishes) {
    a->page().setBadge("3");
    b->page().setBadge("5");
    EXPECT_EQ(shownBadge(), (LauncherBadge{3, false})) << "B is in the background";

    windowSystem.setKeyWindow(windowB);
    // Nobody calls windowBecameFront here: the controller has to pass its window's event on to the
    // page state.
    windowB->becomeKey();
    EXPECT_EQ(shownBadge(), (LauncherBadge{5, false}));

    a->page().setBadge("");
    windowSystem.setKeyWindow(windowA);
    windowA->becomeKey();
    EXPECT_EQ(shownBadge(), LauncherBadge{}) << "A's empty badge removes it";
}

TEST_F(PageStateTest, ClosingTheFrontWindowClearsWhatItShowedBeforeTheOwnerIsTold) {
    a->page().setBadge("3");
    a->page().setMenus(menu("A menu"));
    a->page().setUndoLabels("Typing", "Move");
    bool told = false;
    b->onClose = [&](StudioWindowController&) { told = true; };
    windowB->close();
    EXPECT_TRUE(told);
    EXPECT_EQ(shownBadge(), (LauncherBadge{3, false})) << "a background window changes nothing";
    EXPECT_EQ(pageMenus().size(), 1u);

    std::vector<std::string> order;
    a->onClose = [&](StudioWindowController&) {
        // Looked at inside the callback, since a check after close() would pass in either order.
        order.push_back(pageMenus().empty() && undoTitle() == "Undo" &&
                                shownBadge() == LauncherBadge{}
                            ? "cleared before told"
                            : "told too early");
    };
    windowA->close();
    EXPECT_EQ(order, std::vector<std::string>{"cleared before told"});
}

TEST_F(PageStateTest, ACommittedPageStartsClean) {
    a->page().setBadge("3");
    a->page().setMenus(menu("A menu"));
    a->page().setUndoLabels("Typing", "Move");
    a->page().setTitlebar(true);
    viewA->navigate(siteText("https://{H}/books/9"));
    // The test reports the commit itself, and the controller has to pass it on for the page state
    // to be cleared.
    viewA->pageLoad().webViewDidCommit();
    EXPECT_EQ(shownBadge(), LauncherBadge{});
    EXPECT_TRUE(pageMenus().empty());
    EXPECT_EQ(undoTitle(), "Undo");
    EXPECT_FALSE(windowA->isTitlebarIntegrated());
    EXPECT_TRUE(a->page().menus().empty());
    EXPECT_EQ(a->page().badge(), "");
}

// A is in front and has the labels, but the command is performed on B, so the script must run in
// B's page.
TEST_F(PageStateTest, UndoAndRedoCommandsGoToTheirPage) {
    a->page().setUndoLabels("Typing", "");
    b->commands().perform(MenuCommand::studioRedo);
    EXPECT_TRUE(viewA->scripts().empty());
    ASSERT_EQ(viewB->scripts().size(), 1u);
}

}  // namespace
}  // namespace quorla
