// The demo's editor page is a real rich-text editor: its modules load from the site, the user's
// keys edit its document, and unsaved words still make the page ask before it is left.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <set>
#include <string>

#include "MainLoop.h"
#include "PageTouch.h"
#include "StudioHarness.h"
#include "fixture/EditorModules.h"

namespace quorla::e2e {
namespace {

constexpr const char* editorPath = "/books/night-garden/edit";

bool waitForEditor(StudioWindowController& window) {
    return waitUntil([&] {
        return StudioHarness::evaluate(window, "document.documentElement.dataset.editor || ''") ==
               "ready";
    });
}

// What the editor holds, read from its own state rather than from the page's elements.
std::string documentText(StudioWindowController& window, const std::string& expression) {
    return StudioHarness::evaluate(window,
                                   "(() => { const doc = studioEditor.view.state.doc; "
                                   "return String(" +
                                       expression + "); })()");
}

TEST(EditorPage, LoadsEveryModuleFromTheSiteAndStartsFromThePagesChapter) {
    StudioHarness studio;
    studio.startWithoutWindows();
    StudioHarness::site().clearRequests();
    auto& window = studio.openWindow(editorPath);
    ASSERT_TRUE(StudioHarness::waitForPage(window, editorPath));
    ASSERT_TRUE(waitForEditor(window)) << "the editor did not start";

    const std::string prefix(fixture::kEditorModulesPath);
    std::set<std::string> asked;
    for (const auto& request : StudioHarness::site().requests()) {
        if (request.path.starts_with(prefix)) {
            const std::string file = request.path.substr(prefix.size());
            EXPECT_EQ(fixture::editorModule(file).status, 200U) << "asked for " << request.path;
            asked.insert(file);
        }
    }
    EXPECT_EQ(asked, (std::set<std::string>{"orderedmap.js", "prosemirror-model.js",
                                            "prosemirror-schema-basic.js",
                                            "prosemirror-schema-list.js", "prosemirror-state.js",
                                            "prosemirror-transform.js", "prosemirror-view.js"}));
    EXPECT_EQ(documentText(window, "doc.firstChild.type.name + ': ' + doc.firstChild.textContent"),
              "heading: Before the Rain");
    EXPECT_EQ(documentText(window, "doc.child(1).type.name"), "paragraph");
    EXPECT_EQ(StudioHarness::evaluate(window, "document.querySelector('.saved').textContent"),
              "All changes saved");
}

// The toolbar's commands change the document without any input the engine tells of, so the
// editor's own changes are what must make the page ask.
TEST(EditorPage, ToolbarCommandsChangeTheDocumentAndMakeThePageAsk) {
    StudioHarness studio;
    studio.startWithoutWindows();
    auto& window = studio.openWindow(editorPath);
    ASSERT_TRUE(StudioHarness::waitForPage(window, editorPath));
    ASSERT_TRUE(waitForEditor(window));
    touchPage(window, "editor");
    // The cursor goes to the chapter's heading, wherever the click put it.
    StudioHarness::evaluate(window,
                            "const v = studioEditor.view; v.dispatch(v.state.tr.setSelection("
                            "v.state.selection.constructor.atStart(v.state.doc))); 1");
    const struct {
        const char* button;
        const char* firstBlock;
    } steps[] = {{"Heading", "paragraph: Before the Rain"},
                 {"Quote", "blockquote: Before the Rain"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.button);
        StudioHarness::evaluate(window, std::string("document.querySelector('.toolbar "
                                                    "[title=") +
                                            step.button +
                                            "]').dispatchEvent(new MouseEvent('mousedown', "
                                            "{bubbles: true, cancelable: true})); 1");
        EXPECT_EQ(
            documentText(window, "doc.firstChild.type.name + ': ' + doc.firstChild.textContent"),
            step.firstBlock);
    }
    EXPECT_EQ(StudioHarness::evaluate(window, "document.querySelector('.saved').textContent"),
              "Unsaved changes");

    gtk_window_close(StudioHarness::window(window).window());
    auto question = studio.waitForDialog(window);
    ASSERT_TRUE(question) << "the page was not asked";
    question->press(0);
    EXPECT_TRUE(waitUntil([&] { return studio.windows().empty(); }));
}

// Typed as a user types, through the X server: Enter opens a paragraph, letters fill it,
// Ctrl+B makes the next ones bold, Backspace at the paragraph's start joins it to the one
// before, and the page then asks before its window closes.
TEST(EditorPage, RealKeysEditTheDocumentAndTheUnsavedWordsAreGuarded) {
    StudioHarness studio;
    studio.startWithoutWindows();
    QUORLA_SKIP_WITHOUT_X11("keys are typed through the X server");
    auto& window = studio.openWindow(editorPath);
    ASSERT_TRUE(StudioHarness::waitForPage(window, editorPath));
    ASSERT_TRUE(waitForEditor(window));
    const std::string blocks = documentText(window, "doc.childCount");
    const std::string lastBefore = documentText(window, "doc.lastChild.textContent");

    touchPage(window, "editor");
    StudioHarness::press("ctrl+End");
    StudioHarness::press("Return");
    for (const char* key : {"q", "u", "i", "l", "l", "ctrl+b", "s"}) {
        StudioHarness::press(key);
    }
    ASSERT_TRUE(waitUntil([&] {
        return documentText(window, "doc.lastChild.textContent") == "quills";
    })) << documentText(window, "doc.lastChild.textContent");
    EXPECT_EQ(documentText(window, "doc.childCount"), std::to_string(std::stoi(blocks) + 1));
    EXPECT_EQ(documentText(window, "doc.lastChild.type.name"), "paragraph");
    EXPECT_EQ(documentText(window,
                           "doc.lastChild.lastChild.text + ' ' + "
                           "doc.lastChild.lastChild.marks.map(m => m.type.name)"),
              "s strong");
    EXPECT_EQ(documentText(window, "doc.lastChild.firstChild.marks.length"), "0");

    StudioHarness::press("Home");
    StudioHarness::press("BackSpace");
    ASSERT_TRUE(waitUntil([&] { return documentText(window, "doc.childCount") == blocks; }));
    EXPECT_EQ(documentText(window, "doc.lastChild.textContent"), lastBefore + "quills");
    EXPECT_EQ(StudioHarness::evaluate(window, "document.querySelector('.saved').textContent"),
              "Unsaved changes");
    // The editor's own history, one change at a time: the join, then the bold letter.
    StudioHarness::press("ctrl+z");
    EXPECT_TRUE(waitUntil([&] {
        return documentText(window, "doc.childCount") == std::to_string(std::stoi(blocks) + 1);
    })) << "Ctrl+Z did not undo the join";
    StudioHarness::press("ctrl+z");
    EXPECT_TRUE(waitUntil([&] {
        return documentText(window, "doc.lastChild.textContent") == "quill";
    })) << documentText(window, "doc.lastChild.textContent");
    StudioHarness::press("ctrl+shift+z");
    EXPECT_TRUE(waitUntil([&] {
        return documentText(window, "doc.lastChild.textContent") == "quills";
    })) << "Ctrl+Shift+Z did not redo";

    gtk_window_close(StudioHarness::window(window).window());
    auto question = studio.waitForDialog(window);
    ASSERT_TRUE(question) << "the page was not asked";
    EXPECT_EQ(question->body, "Leave this page? Changes you made may not be saved.");
    question->press(0);
    EXPECT_TRUE(waitUntil([&] { return studio.windows().empty(); })) << "Leave closes it";
}

}  // namespace
}  // namespace quorla::e2e
