#include <gtest/gtest.h>

#include "ControllerFixture.h"
#include "core/MainMenu.h"

namespace quorla {
namespace {

using test::siteText;

// Two windows A and B; the launcher and the menu bar are shared between them.
class PageStateTest : public test::ControllerFixture {
protected:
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

    std::optional<LauncherBadge> shownBadge() const {
        if (desktop.badges.empty()) {
            return std::nullopt;
        }
        return desktop.badges.back();
    }

    std::vector<std::string> pageMenus() const {
        std::vector<std::string> titles;
        for (const auto& entry : menuBarPort.shown.items) {
            if (entry.tag == StudioMenus::pageMenuTag) {
                titles.push_back(entry.title + "@" + entry.submenu->items[0].target.value_or(""));
            }
        }
        return titles;
    }

    std::string undoTitle() const {
        for (const auto& entry : menuBarPort.shown.items) {
            if (entry.submenu && entry.submenu->title == "Edit") {
                return entry.submenu->items[0].title;
            }
        }
        return "";
    }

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

TEST_F(PageStateTest, OnlyTheFrontWindowPublishesAndBecomingKeyRepublishes) {
    a->setBadge("3");
    b->setBadge("5");
    EXPECT_EQ(shownBadge(), (LauncherBadge{3, false})) << "B is in the background";

    windowSystem.setKeyWindow(windowB);
    windowB->becomeKey();
    EXPECT_EQ(shownBadge(), (LauncherBadge{5, false}));

    a->setBadge("");
    windowSystem.setKeyWindow(windowA);
    windowA->becomeKey();
    EXPECT_EQ(shownBadge(), LauncherBadge{}) << "A's empty badge removes it";
}

TEST_F(PageStateTest, MenusAndUndoFollowTheWindowInFront) {
    a->setStudioMenus(menu("A menu"));
    b->setStudioMenus(menu("B menu"));
    b->setUndoLabels("Typing", std::nullopt);
    EXPECT_EQ(pageMenus(), std::vector<std::string>{"A menu@" + a->id()});
    EXPECT_EQ(undoTitle(), "Undo");

    windowSystem.setKeyWindow(windowB);
    const int shows = menuBarPort.shows;
    windowB->becomeKey();
    EXPECT_EQ(pageMenus(), std::vector<std::string>{"B menu@" + b->id()});
    EXPECT_EQ(undoTitle(), "Undo Typing");
    EXPECT_EQ(menuBarPort.shows, shows + 1) << "menus and undo shown together";

    // Another application in front: no window of ours is key, every change shows.
    windowSystem.setKeyWindow(nullptr);
    a->setStudioMenus(menu("A again"));
    EXPECT_EQ(pageMenus(), std::vector<std::string>{"A again@" + a->id()});
}

TEST_F(PageStateTest, ClosingTheFrontWindowClearsWhatItShowed) {
    a->setBadge("3");
    a->setStudioMenus(menu("A menu"));
    a->setUndoLabels("Typing", "Move");
    bool told = false;
    b->onClose = [&](StudioWindowController&) { told = true; };
    windowB->close();
    EXPECT_TRUE(told);
    EXPECT_EQ(shownBadge(), (LauncherBadge{3, false})) << "a background window changes nothing";
    EXPECT_EQ(pageMenus().size(), 1u);

    std::vector<std::string> order;
    a->onClose = [&](StudioWindowController&) {
        order.push_back(pageMenus().empty() && undoTitle() == "Undo" &&
                                shownBadge() == LauncherBadge{}
                            ? "cleared before told"
                            : "told too early");
    };
    windowA->close();
    EXPECT_EQ(order, std::vector<std::string>{"cleared before told"});
}

TEST_F(PageStateTest, EveryNewPageStartsClean) {
    a->setBadge("3");
    a->setStudioMenus(menu("A menu"));
    a->setUndoLabels("Typing", "Move");
    a->setTitlebar(true);
    viewA->navigate(siteText("https://{H}/books/9"));
    viewA->observer().webViewDidCommit();
    EXPECT_EQ(shownBadge(), LauncherBadge{});
    EXPECT_TRUE(pageMenus().empty());
    EXPECT_EQ(undoTitle(), "Undo");
    EXPECT_FALSE(windowA->isTitlebarIntegrated());
    EXPECT_TRUE(a->studioMenus().empty());
    EXPECT_EQ(a->badge(), "");
}

TEST_F(PageStateTest, TheTitleBarChangesOnlyWhenAskedForTheOtherState) {
    a->setTitlebar(true);
    a->setTitlebar(true);
    a->setTitlebar(false);
    a->setTitlebar(false);
    EXPECT_EQ(windowA->calls(), (std::vector<std::string>{"integrate", "unintegrate"}));
}

TEST_F(PageStateTest, UndoAndRedoCommandsGoToTheirPage) {
    a->setUndoLabels("Typing", "");
    b->performAction(MenuCommand::studioRedo);
    EXPECT_TRUE(viewA->scripts().empty());
    ASSERT_EQ(viewB->scripts().size(), 1u);
}

}  // namespace
}  // namespace quorla
