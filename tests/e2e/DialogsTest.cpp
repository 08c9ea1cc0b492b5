// The page's dialogs, file inputs, camera and downloads on the real engine, answered
// through the dialogs on screen as a user would answer them.
#include <gtest/gtest.h>

#include <glib/gstdio.h>

#include <fstream>
#include <sstream>

#include "FileChooserPortal.h"
#include "MainLoop.h"
#include "StudioHarness.h"
#include "glib/GObjectRef.h"
#include "glib/GUniquePtr.h"

namespace quorla::e2e {
namespace {

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

void writeFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

std::string pattern(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>((i * 31) % 251);
    }
    return bytes;
}

// The files of a folder whose names end with ".part".
std::vector<std::string> partFiles(const std::string& folder) {
    std::vector<std::string> parts;
    if (GDir* dir = g_dir_open(folder.c_str(), 0, nullptr)) {
        while (const char* name = g_dir_read_name(dir)) {
            if (std::string(name).ends_with(".part")) {
                parts.emplace_back(name);
            }
        }
        g_dir_close(dir);
    }
    return parts;
}

// Every name in a folder, whoever wrote it.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    if (GDir* dir = g_dir_open(folder.c_str(), 0, nullptr)) {
        while (const char* name = g_dir_read_name(dir)) {
            names.emplace_back(name);
        }
        g_dir_close(dir);
    }
    return names;
}

// Labels under a widget that a user could select, each of them a Tab stop.
int selectableLabels(GtkWidget* widget) {
    int found = 0;
    for (GtkWidget* child = gtk_widget_get_first_child(widget); child != nullptr;
         child = gtk_widget_get_next_sibling(child)) {
        found += GTK_IS_LABEL(child) && gtk_label_get_selectable(GTK_LABEL(child)) ? 1 : 0;
        found += selectableLabels(child);
    }
    return found;
}

class DialogsTest : public testing::Test {
protected:
    void SetUp() override {
        FileChooserPortal::useForFileChoosers();
        ASSERT_TRUE(choosers.waitUntilOwned());
        studio.startWithoutWindows();
        page = &studio.openWindow("/books/dialogs");
        ASSERT_TRUE(StudioHarness::waitForPage(*page, "/books/dialogs"));
        folder = std::string(g_get_home_dir()) + "/chosen";
        g_mkdir_with_parents(folder.c_str(), 0700);
    }

    std::string lastResult() {
        return StudioHarness::evaluate(
            *page, "JSON.stringify(window.dialogResults[window.dialogResults.length - 1])");
    }

    bool waitForResults(size_t count) {
        return waitUntil([&] {
            return StudioHarness::evaluate(*page, "String(window.dialogResults.length)") ==
                   std::to_string(count);
        });
    }

    FileChooserPortal choosers;
    StudioHarness studio;
    StudioWindowController* page = nullptr;
    std::string folder;
};

TEST_F(DialogsTest, EachDialogsAnswerReachesThePage) {
    struct Case {
        const char* button;
        std::optional<size_t> press;  // none: Escape
        std::optional<std::string> type;
        std::vector<std::string> labels;
        const char* result;
    };
    const Case cases[] = {
        {"alert-button", 0, std::nullopt, {"OK"}, R"({"kind":"alert"})"},
        {"alert-button", std::nullopt, std::nullopt, {"OK"}, R"({"kind":"alert"})"},
        {"confirm-button", 0, std::nullopt, {"OK", "Cancel"}, R"({"kind":"confirm","value":true})"},
        {"confirm-button",
         1,
         std::nullopt,
         {"OK", "Cancel"},
         R"({"kind":"confirm","value":false})"},
        {"confirm-button",
         std::nullopt,
         std::nullopt,
         {"OK", "Cancel"},
         R"({"kind":"confirm","value":false})"},
        {"prompt-button",
         0,
         std::nullopt,
         {"OK", "Cancel"},
         R"({"kind":"prompt","value":"Chapter 4"})"},
        {"prompt-button",
         0,
         "The Orchard",
         {"OK", "Cancel"},
         R"({"kind":"prompt","value":"The Orchard"})"},
        {"prompt-button", 0, "", {"OK", "Cancel"}, R"({"kind":"prompt","value":""})"},
        {"prompt-button", 1, "ignored", {"OK", "Cancel"}, R"({"kind":"prompt","value":null})"},
        {"prompt-button",
         std::nullopt,
         "ignored",
         {"OK", "Cancel"},
         R"({"kind":"prompt","value":null})"},
        {"empty-prompt-button",
         0,
         std::nullopt,
         {"OK", "Cancel"},
         R"({"kind":"prompt","value":""})"},
    };
    size_t answered = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        StudioHarness::clickSoon(*page, c.button);
        const auto dialog = studio.waitForDialog(*page);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->buttons, c.labels);
        // Headed by whose dialog it is, over its own window.
        EXPECT_EQ(dialog->heading, "127.0.0.1");
        EXPECT_TRUE(
            StudioHarness::belongsTo(dialog->widget, StudioHarness::window(*page).window()));
        if (c.type) {
            gtk_editable_set_text(GTK_EDITABLE(dialog->field), c.type->c_str());
        }
        // The message is read, not selected, and takes no Tab stop.
        EXPECT_EQ(selectableLabels(dialog->widget), 0);
        if (c.press) {
            dialog->press(*c.press);
        } else if (StudioHarness::onX11()) {
            gtk_window_present(GTK_WINDOW(gtk_widget_get_root(dialog->widget)));
            StudioHarness::press("Escape");
        } else {
            dialog->escape();
        }
        ASSERT_TRUE(waitForResults(++answered));
        EXPECT_EQ(lastResult(), c.result);
    }
}

TEST_F(DialogsTest, ClosingTheWindowAnswersAnOpenDialog) {
    StudioHarness::clickSoon(*page, "confirm-button");
    ASSERT_TRUE(studio.waitForDialog(*page));
    EXPECT_TRUE(studio.closeWindow(*page));
    EXPECT_TRUE(waitUntil([&] { return studio.application().windowSystem()->dialogs().empty(); }));
}

TEST_F(DialogsTest, FileInputsGetTheChosenFiles) {
    writeFile(folder + "/chapter-1.md", "# One");
    g_mkdir_with_parents((folder + "/drafts").c_str(), 0700);
    writeFile(folder + "/drafts/notes.md", "notes");
    struct Case {
        const char* input;
        bool multiple;
        bool directory;
        std::string choose;
        const char* files;
    };
    const Case cases[] = {
        {"single-file", false, false, folder + "/chapter-1.md", R"(["chapter-1.md"])"},
        {"multiple-files", true, false, folder + "/chapter-1.md", R"(["chapter-1.md"])"},
        {"folder", false, true, folder + "/drafts", R"(["notes.md"])"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        StudioHarness::clickSoon(*page, c.input);
        const auto dialog = studio.waitForDialog(*page);
        ASSERT_TRUE(dialog);
        ASSERT_EQ(dialog->kind, "open");
        const auto request = choosers.waitForRequest();
        ASSERT_TRUE(request);
        EXPECT_EQ(request->method, "OpenFile");
        EXPECT_EQ(request->multiple, c.multiple);
        EXPECT_EQ(request->directory, c.directory);
        choosers.answer(*request, std::vector{c.choose});
        EXPECT_TRUE(waitUntil([&] {
            return StudioHarness::evaluate(
                       *page, std::string("JSON.stringify(window.fileResults['") + c.input +
                                  "'] ?? null)") == c.files;
        })) << StudioHarness::evaluate(*page, "JSON.stringify(window.fileResults)");
    }

    // Cancelling gives the page nothing.
    StudioHarness::clickSoon(*page, "single-file");
    const auto request = choosers.waitForRequest();
    ASSERT_TRUE(request);
    choosers.answer(*request, std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return studio.dialogsOf(*page)->openDialogs().empty(); }));
    EXPECT_EQ(StudioHarness::evaluate(*page, "JSON.stringify(window.fileResults['single-file'])"),
              R"(["chapter-1.md"])");
}

TEST_F(DialogsTest, TheSiteMayUseTheCameraOnceTheUserAllowsIt) {
    webkit_settings_set_enable_mock_capture_devices(
        webkit_web_view_get_settings(StudioHarness::webView(*page).view()), TRUE);
    StudioHarness::clickSoon(*page, "camera-button");
    const auto dialog = studio.waitForDialog(*page);
    ASSERT_TRUE(dialog);
    ASSERT_EQ(dialog->buttons.size(), 2u);
    EXPECT_EQ(dialog->buttons[0], "Allow");
    dialog->press(0);
    EXPECT_TRUE(waitUntil([&] {
        return StudioHarness::evaluate(*page, "String(window.cameraResult)") == "granted";
    })) << StudioHarness::evaluate(*page, "String(window.cameraResult)");

    // Remembered: no second question.
    StudioHarness::evaluate(*page, "window.cameraResult = null; 1");
    StudioHarness::clickSoon(*page, "camera-button");
    EXPECT_TRUE(waitUntil([&] {
        return StudioHarness::evaluate(*page, "String(window.cameraResult)") == "granted";
    }));
    EXPECT_TRUE(studio.dialogsOf(*page)->openDialogs().empty());

    // The camera's answer does not cover the microphone: asked for by its own name.
    StudioHarness::clickSoon(*page, "microphone-button");
    const auto microphone = studio.waitForDialog(*page);
    ASSERT_TRUE(microphone);
    microphone->press(1);
    EXPECT_TRUE(waitUntil([&] {
        return StudioHarness::evaluate(*page, "String(window.microphoneResult)") ==
               "refused: NotAllowedError";
    })) << StudioHarness::evaluate(*page, "String(window.microphoneResult)");
}

// WebKitGTK's camera request does not say which frame asks. The engine itself refuses a
// frame of another origin unless the page delegated the camera to it (allow="camera"), and
// it does so without asking: no dialog.
TEST_F(DialogsTest, AnEmbeddedPageOfAnotherOriginGetsNoCameraAndNoQuestion) {
    webkit_settings_set_enable_mock_capture_devices(
        webkit_web_view_get_settings(StudioHarness::webView(*page).view()), TRUE);
    const std::string frame =
        "http://localhost:" + std::to_string(StudioHarness::site().port()) + "/camera-frame";
    StudioHarness::evaluate(*page,
                            "window.frameCamera = null;"
                            "addEventListener('message', (e) => window.frameCamera = e.data);"
                            "const f = document.createElement('iframe'); f.src = '" +
                                frame + "'; document.body.appendChild(f); 1");
    EXPECT_TRUE(waitUntil([&] {
        return StudioHarness::evaluate(*page, "String(window.frameCamera)") ==
               "refused: NotAllowedError";
    })) << StudioHarness::evaluate(*page, "String(window.frameCamera)");
    EXPECT_TRUE(studio.dialogsOf(*page)->openDialogs().empty());
}

class DownloadsTest : public DialogsTest {
protected:
    // Starts a download from the page and answers its save dialog.
    void download(const char* link, const std::optional<std::string>& saveAs,
                  const std::string& suggested) {
        StudioHarness::click(*page, link);
        const auto dialog = studio.waitForDialog(*page);
        ASSERT_TRUE(dialog);
        ASSERT_EQ(dialog->kind, "save");
        const auto request = choosers.waitForRequest();
        ASSERT_TRUE(request);
        EXPECT_EQ(request->method, "SaveFile");
        EXPECT_EQ(request->currentName, suggested);
        // This profile configures no Downloads folder: the chooser starts at home,
        // never in the directory the application happened to be started from.
        EXPECT_EQ(request->currentFolder, g_get_home_dir());
        choosers.answer(*request, saveAs ? std::optional(std::vector{*saveAs}) : std::nullopt);
        ASSERT_TRUE(waitUntil([&] { return studio.dialogsOf(*page)->openDialogs().empty(); }))
            << "the chooser is gone";
    }
};

TEST_F(DownloadsTest, ASavedDownloadHasTheRightBytesAndReplacesTheOldFile) {
    const std::string target = folder + "/manuscript.pdf";
    writeFile(target, "an older manuscript");
    download("download-link", target, "manuscript.pdf");
    EXPECT_TRUE(waitUntil([&] { return readFile(target) == pattern(65536); }));
    EXPECT_TRUE(partFiles(folder).empty());
    EXPECT_TRUE(waitUntil([&] { return StudioHarness::window(*page).downloadText(1).empty(); }))
        << "the progress row goes when it is done";
    EXPECT_TRUE(studio.dialogsOf(*page)->openDialogs().empty());
}

TEST_F(DownloadsTest, ABrokenDownloadSaysSoAndLeavesTheOldFileAlone) {
    const std::string target = folder + "/broken.pdf";
    writeFile(target, "the good copy");
    download("broken-download-link", target, "broken.pdf");
    const auto failure = studio.waitForDialog(*page);
    ASSERT_TRUE(failure);
    ASSERT_EQ(failure->kind, "message");
    EXPECT_EQ(failure->heading, "Download failed");
    EXPECT_EQ(readFile(target), "the good copy");
    EXPECT_TRUE(partFiles(folder).empty());
    failure->press(0);
}

// Records the engine's failure message of every download started until the returned
// handler is disconnected from the session.
gulong recordFailures(WebKitNetworkSession* session, std::vector<std::string>& failures) {
    return g_signal_connect(
        session, "download-started",
        G_CALLBACK(+[](WebKitNetworkSession*, WebKitDownload* started, gpointer list) {
            g_signal_connect(
                started, "failed", G_CALLBACK(+[](WebKitDownload*, GError* error, gpointer out) {
                    static_cast<std::vector<std::string>*>(out)->push_back(error->message);
                }),
                list);
        }),
        &failures);
}

TEST_F(DownloadsTest, QuittingDuringADownloadCancelsItAndLeavesNothingBehind) {
    // Outlives the test: a quit that does not wait hears of the failure only afterwards.
    static std::vector<std::string> failures;
    WebKitNetworkSession* session = studio.application().windowSystem()->networkSession();
    const gulong handler = recordFailures(session, failures);
    // The site sends the first bytes and then nothing more.
    download("stalled-download-link", folder + "/stalled.pdf", "stalled.pdf");
    g_signal_handler_disconnect(session, handler);
    ASSERT_TRUE(waitUntil([&] { return !namesIn(folder).empty(); })) << "under way";
    ASSERT_TRUE(failures.empty());

    studio.quit();
    EXPECT_EQ(failures.size(), 1u) << "cancelled, and the engine confirmed it before we left";
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{}) << "no part of it is left";
}

TEST_F(DownloadsTest, ACancelledSaveDialogCancelsTheDownload) {
    std::vector<std::string> failures;
    WebKitNetworkSession* session = studio.application().windowSystem()->networkSession();
    const gulong handler = recordFailures(session, failures);
    download("download-link", std::nullopt, "manuscript.pdf");
    EXPECT_TRUE(waitUntil([&] { return failures.size() == 1; })) << "the engine was told";
    g_signal_handler_disconnect(session, handler);
    EXPECT_TRUE(studio.dialogsOf(*page)->openDialogs().empty()) << "without a message";
    EXPECT_FALSE(g_file_test((folder + "/manuscript.pdf").c_str(), G_FILE_TEST_EXISTS));
}

}  // namespace
}  // namespace quorla::e2e
