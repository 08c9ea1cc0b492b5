#include <gtest/gtest.h>

#include "ControllerFixture.h"
#include "core/SpellCheckLanguages.h"

namespace quorla {
namespace {

using test::siteText;

class WindowCommandsTest : public test::ControllerFixture {
protected:
    void SetUp() override { controller = open("https://{H}/books/1"); }
    std::unique_ptr<StudioWindowController> controller;
};

TEST_F(WindowCommandsTest, PageCommandsReachThePageOnlyAsJson) {
    struct Case {
        std::optional<std::string> id;
        std::optional<std::string> script;
    };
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
        const size_t before = webView->scripts().size();
        controller->runStudioCommand(c.id);
        if (c.script) {
            ASSERT_EQ(webView->scripts().size(), before + 1);
            EXPECT_EQ(webView->scripts().back(), *c.script);
        } else {
            EXPECT_EQ(webView->scripts().size(), before);
        }
    }
}

TEST_F(WindowCommandsTest, UndoAndRedoGoToThePage) {
    controller->performAction(MenuCommand::studioUndo);
    controller->performAction(MenuCommand::studioRedo);
    EXPECT_EQ(
        webView->scripts(),
        (std::vector<std::string>{
            "window.dispatchEvent(new CustomEvent('quorla:undo', { detail: { redo: false } }))",
            "window.dispatchEvent(new CustomEvent('quorla:undo', { detail: { redo: true } }))"}));
}

TEST_F(WindowCommandsTest, ZoomStaysWithinBoundsInPlainSteps) {
    for (int i = 0; i < 20; ++i) {
        controller->zoomIn();
    }
    EXPECT_EQ(webView->zoomLevel(), 3.0);
    controller->zoomIn();
    EXPECT_EQ(webView->zoomLevel(), 3.0);
    controller->actualSize();
    EXPECT_EQ(webView->zoomLevel(), 1.0);
    for (int i = 0; i < 6; ++i) {
        controller->zoomOut();
    }
    EXPECT_EQ(webView->zoomLevel(), 0.5);
    controller->actualSize();
    controller->zoomIn();
    controller->zoomIn();
    EXPECT_EQ(webView->zoomLevel(), 1.0 + 0.1 + 0.1) << "no rounding";
    EXPECT_NE(webView->zoomLevel(), 1.2);
}

TEST_F(WindowCommandsTest, LinkCommandsUseThePagesOwnAddress) {
    controller->copyPageURL();
    EXPECT_EQ(desktop.clipboard, siteText("https://{H}/books/1"));
    controller->openInBrowser();
    EXPECT_EQ(desktop.opened, std::vector<std::string>{siteText("https://{H}/books/1")});

    // The error page's own address, not the one that failed.
    webView->pageLoad().webViewDidFailLoad(
        LoadError{LoadError::Kind::other, "x", siteText("https://{H}/books/2"), false});
    controller->copyPageURL();
    EXPECT_EQ(desktop.clipboard, "about:blank");

    webView->forgetUri();
    desktop.clipboard.reset();
    desktop.opened.clear();
    controller->copyPageURL();
    controller->openInBrowser();
    EXPECT_FALSE(desktop.clipboard);
    EXPECT_TRUE(desktop.opened.empty());
}

TEST_F(WindowCommandsTest, MenuCommandsActOnThisWindow) {
    const size_t firstLoads = webView->loads().size();
    EXPECT_TRUE(controller->performAction(MenuCommand::reloadPage));
    EXPECT_TRUE(controller->performAction(MenuCommand::goBack));
    EXPECT_TRUE(controller->performAction(MenuCommand::goForward));
    EXPECT_TRUE(controller->performAction(MenuCommand::goHome));
    EXPECT_EQ(webView->reloads(), 1);
    EXPECT_EQ(webView->goBackCount(), 1);
    EXPECT_EQ(webView->goForwardCount(), 1);
    ASSERT_EQ(webView->loads().size(), firstLoads + 1);
    EXPECT_EQ(webView->loads().back().url.string(), siteText("https://{H}/books"));

    for (const MenuCommand command : {MenuCommand::copy, MenuCommand::paste,
                                      MenuCommand::pasteAsPlainText, MenuCommand::undo}) {
        EXPECT_TRUE(controller->performAction(command)) << static_cast<int>(command);
    }
    EXPECT_EQ(
        webView->editingCommands(),
        (std::vector<EditingCommand>{EditingCommand::copy, EditingCommand::paste,
                                     EditingCommand::pasteAsPlainText, EditingCommand::undo}));

    for (const MenuCommand command : {MenuCommand::minimize, MenuCommand::zoom,
                                      MenuCommand::toggleFullScreen, MenuCommand::find}) {
        EXPECT_TRUE(controller->performAction(command)) << static_cast<int>(command);
    }
    EXPECT_EQ(window->calls(), (std::vector<std::string>{"minimize", "toggleMaximized",
                                                         "toggleFullscreen", "showFindBar"}));
    for (const MenuCommand command : {MenuCommand::newWindow, MenuCommand::quit, MenuCommand::about,
                                      MenuCommand::keyboardShortcuts}) {
        EXPECT_FALSE(controller->performAction(command)) << "not a window command";
    }
    EXPECT_TRUE(controller->performAction(MenuCommand::close));
    EXPECT_EQ(window->calls().back(), "close");
}

TEST(SpellCheckLanguages, ComeFromTheLocaleNames) {
    using Names = std::vector<std::string>;
    struct Case {
        Names names;
        Names languages;
    };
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

}  // namespace
}  // namespace quorla
