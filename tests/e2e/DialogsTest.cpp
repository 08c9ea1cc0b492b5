// The page's dialogs, file inputs, camera and downloads on the real engine, answered
// through the dialogs on screen as a user would answer them.
#include <gtest/gtest.h>

#include <glib/gstdio.h>

#include <fstream>
#include <sstream>

#include "FileChooserPortal.h"
#include "FileManager.h"
#include "MainLoop.h"
#include "NotificationServer.h"
#include "StudioHarness.h"
#include "glib/GObjectRef.h"
#include "glib/GUniquePtr.h"

namespace quorla::e2e {
namespace {

// A file that is missing or cannot be opened reads as an empty string, so a caller may poll a path
// before anything has been written there.
std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

// Replaces whatever the file held. The stream is a temporary that closes at the end of the
// statement, so the bytes are written out before the caller's next step.
void writeFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// Bytes that repeat only every 251 positions: index 1 gives 31, 8 gives 248, and 9 gives 279 % 251
// = 28. As 251 is prime, a block of a power-of-two size that is lost, doubled or moved shifts the
// pattern and shows up in a comparison.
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
    // A folder that cannot be opened gives an empty list, the same answer as a folder without such
    // files.
    if (GDir* dir = g_dir_open(folder.c_str(), 0, nullptr)) {
        while (const char* name = g_dir_read_name(dir)) {
            if (std::string(name).ends_with(".part")) {
                // The name belongs to the GDir and holds only until the next read, so the list
                // keeps a copy.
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
        // GLib leaves out "." and "..", so an empty folder really gives an empty list. The order
        // is whatever the file system returns.
        while (const char* name = g_dir_read_name(dir)) {
            names.emplace_back(name);
        }
        g_dir_close(dir);
    }
    return names;
}

// Labels under a widget that a user could select, each of them a Tab stop.
int selectableLabels(GtkWidget* widget) {
    // Walks the whole tree depth first. The widget passed in is not counted itself, only what lies
    // below it.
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
        // This changes an environment variable that GDK reads as it initialises, so it comes
        // before the application is started.
        FileChooserPortal::useForFileChoosers();
        // The portal's bus name has to be owned before a chooser opens, or the request would have
        // nobody to answer it.
        ASSERT_TRUE(choosers.waitUntilOwned());
        // Finished downloads are handed to it, as the application for their type.
        StudioHarness::installRecordingBrowser();
        studio.startWithoutWindows();
        page = &studio.openWindow("/books/dialogs");
        ASSERT_TRUE(StudioHarness::waitForPage(*page, "/books/dialogs"));
        folder = std::string(g_get_home_dir()) + "/chosen";
        // An existing folder is accepted and not emptied, while several download tests count on it
        // holding nothing at the start.
        g_mkdir_with_parents(folder.c_str(), 0700);
    }

    // Reads only the newest entry, so wait for the expected number of results first; otherwise
    // this may still be the answer to the dialog before.
    std::string lastResult() {
        return StudioHarness::evaluate(
            *page, "JSON.stringify(window.dialogResults[window.dialogResults.length - 1])");
    }

    // The number must match exactly: a dialog that reported twice would push the count past the
    // expected one and fail the wait.
    bool waitForResults(size_t count) {
        return waitUntil([&] {
            return StudioHarness::evaluate(*page, "String(window.dialogResults.length)") ==
                   std::to_string(count);
        });
    }

    // Declared before the studio and so destroyed after it: the chooser service is there for as
    // long as the application runs.
    FileChooserPortal choosers;
    StudioHarness studio;
    // Not owned. Once a test has closed this window it must go on through the studio or another
    // window.
    StudioWindowController* page = nullptr;
    std::string folder;
};

// Runs each way of answering alert, confirm and prompt through one page without reloading it. Each
// row names the page's button, how the dialog is answered, the labels it must show and the JSON
// the page must record.
TEST_F(DialogsTest, EachDialogsAnswerReachesThePage) {
    struct Case {
        const char* button;
        // An index into the labels, so 0 is OK and 1 is Cancel.
        std::optional<size_t> press;  // none: Escape
        // Without a value the field keeps the text it opened with, while an empty string clears
        // it. That is why one prompt row expects "Chapter 4" and another expects "".
        std::optional<std::string> type;
        std::vector<std::string> labels;
        const char* result;
    };
    // Escape must count as Cancel: confirm gives false and prompt gives null, even when text was
    // typed. An accepted empty prompt gives "" instead, and a page can tell the two apart. An
    // alert has one outcome either way.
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
    // The page's results pile up over the rows, so the third row waits for three of them.
    size_t answered = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // The page's script stands still inside alert, confirm or prompt until there is an answer,
        // so the test has to be free to give one while the click is still being handled.
        StudioHarness::clickSoon(*page, c.button);
        const auto dialog = studio.waitForDialog(*page);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->buttons, c.labels);
        // Headed by whose dialog it is, over its own window.
        EXPECT_EQ(dialog->heading, "127.0.0.1");
        EXPECT_TRUE(
            StudioHarness::belongsTo(dialog->widget, StudioHarness::window(*page).window()));
        // Only prompt rows carry text, as theirs is the dialog with a field to type into.
        if (c.type) {
            gtk_editable_set_text(GTK_EDITABLE(dialog->field), c.type->c_str());
        }
        // The message is read, not selected, and takes no Tab stop.
        EXPECT_EQ(selectableLabels(dialog->widget), 0);
        if (c.press) {
            dialog->press(*c.press);
        } else if (StudioHarness::onX11()) {
            // A real key press goes to whichever window has the focus, so the dialog's window is
            // brought up before Escape is sent.
            gtk_window_present(GTK_WINDOW(gtk_widget_get_root(dialog->widget)));
            StudioHarness::press("Escape");
        } else {
            dialog->escape();
        }
        // The answer travels back to the page's process, so the result is awaited before it is
        // read.
        ASSERT_TRUE(waitForResults(++answered));
        EXPECT_EQ(lastResult(), c.result);
    }
}

// The page goes away together with its window, so its results cannot be read afterwards. What can
// be checked is that the application no longer holds a dialog for it.
TEST_F(DialogsTest, ClosingTheWindowAnswersAnOpenDialog) {
    StudioHarness::clickSoon(*page, "confirm-button");
    ASSERT_TRUE(studio.waitForDialog(*page));
    EXPECT_TRUE(studio.closeWindow(*page));
    EXPECT_TRUE(waitUntil([&] { return studio.application().windowSystem()->dialogs().empty(); }));
}

// Follows a file input all the way round: the page's click, the application's dialog, the request
// on the bus, and the chosen names back in the page. The last part cancels a chooser and checks
// that the earlier choice stands.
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
    // The two flags are what the chooser must be asked for. In the folder row the page gets the
    // files inside, so choosing "drafts" yields "notes.md" and not the folder's own name.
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
        // The dialog above is the application's own record; this is the request that really went
        // out over the bus. Both have to be there before an answer makes sense.
        const auto request = choosers.waitForRequest();
        ASSERT_TRUE(request);
        EXPECT_EQ(request->method, "OpenFile");
        EXPECT_EQ(request->multiple, c.multiple);
        EXPECT_EQ(request->directory, c.directory);
        // Answering also takes the request off the queue, so the next round does not pick up this
        // one again.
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
    // The value checked next is the one from the first round and would match even before the
    // cancel was handled, so the chooser has to be gone first.
    ASSERT_TRUE(waitUntil([&] { return studio.dialogsOf(*page)->openDialogs().empty(); }));
    EXPECT_EQ(StudioHarness::evaluate(*page, "JSON.stringify(window.fileResults['single-file'])"),
              R"(["chapter-1.md"])");
}

TEST_F(DialogsTest, TheSiteMayUseTheCameraOnceTheUserAllowsIt) {
    // The engine's mock devices stand in for a camera and a microphone, so the test does not
    // depend on the machine's hardware.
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
    // The page's variable was set back to null before this click, so the first "granted" cannot
    // satisfy this wait.
    EXPECT_TRUE(waitUntil([&] {
        return StudioHarness::evaluate(*page, "String(window.cameraResult)") == "granted";
    }));
    EXPECT_TRUE(studio.dialogsOf(*page)->openDialogs().empty());

    // The camera's answer does not cover the microphone: asked for by its own name.
    StudioHarness::clickSoon(*page, "microphone-button");
    const auto microphone = studio.waitForDialog(*page);
    ASSERT_TRUE(microphone);
    // The second button refuses, and the page sees that as the standard NotAllowedError.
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
    // With a mock camera present the refusal cannot be for want of a device, which the page would
    // see as NotFoundError.
    webkit_settings_set_enable_mock_capture_devices(
        webkit_web_view_get_settings(StudioHarness::webView(*page).view()), TRUE);
    const std::string frame =
        "http://localhost:" + std::to_string(StudioHarness::site().port()) + "/camera-frame";
    // The message listener is in place before the frame is added, so the frame's answer cannot
    // arrive unheard. Until then the variable reads "null".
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

// Adds the steps that all download tests share, up to the point where the save dialog has been
// answered. What becomes of the download afterwards is for each test to wait for.
class DownloadsTest : public DialogsTest {
protected:
    // Starts a download from the page and answers its save dialog.
    void download(const char* link, const std::optional<std::string>& saveAs,
                  const std::string& suggested) {
        // A failed ASSERT in this helper returns from the helper only; the calling test carries on
        // with its next line.
        StudioHarness::click(*page, link);
        const auto dialog = studio.waitForDialog(*page);
        ASSERT_TRUE(dialog);
        ASSERT_EQ(dialog->kind, "save");
        const auto request = choosers.waitForRequest();
        ASSERT_TRUE(request);
        EXPECT_EQ(request->method, "SaveFile");
        // The name offered depends on the link, not on where the test saves: a file saved as
        // "seen.pdf" was still offered as "manuscript.pdf".
        EXPECT_EQ(request->currentName, suggested);
        // This profile configures no Downloads folder: the chooser starts at home,
        // never in the directory the application happened to be started from.
        EXPECT_EQ(request->currentFolder, g_get_home_dir());
        // No path means the user cancelled the chooser; otherwise the answer is a list holding
        // that one path.
        choosers.answer(*request, saveAs ? std::optional(std::vector{*saveAs}) : std::nullopt);
        ASSERT_TRUE(waitUntil([&] { return studio.dialogsOf(*page)->openDialogs().empty(); }))
            << "the chooser is gone";
    }
};

TEST_F(DownloadsTest, ASavedDownloadHasTheRightBytesAndReplacesTheOldFile) {
    const std::string target = folder + "/manuscript.pdf";
    writeFile(target, "an older manuscript");
    download("download-link", target, "manuscript.pdf");
    // The chooser closes before the bytes are all there. The old text, a missing file or a partial
    // one all compare unequal, so the wait ends only on the complete new content.
    EXPECT_TRUE(waitUntil([&] { return readFile(target) == pattern(65536); }));
    EXPECT_TRUE(partFiles(folder).empty());
    EXPECT_TRUE(waitUntil([&] {
        const auto rows = StudioHarness::window(*page).downloadsButton().shown();
        return rows.size() == 1 && rows[0].status == "Finished";
    })) << "the list says it is done";
    EXPECT_TRUE(studio.dialogsOf(*page)->openDialogs().empty());
}

// The chosen file already exists, so a download that breaks off must show its message without
// having touched the earlier content.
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
    // Connects in two steps, since a failure is signalled on the download and not on the session.
    // Disconnecting the returned handler stops only new downloads from being watched; those
    // already started keep their handler, so the list must outlive them.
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
    // Connected before the link is clicked, as the signal comes only once, when the download
    // starts.
    const gulong handler = recordFailures(session, failures);
    // The site sends the first bytes and then nothing more.
    download("stalled-download-link", folder + "/stalled.pdf", "stalled.pdf");
    g_signal_handler_disconnect(session, handler);
    // Something in the folder shows that bytes have begun to arrive, so the quit below really
    // meets a running download.
    ASSERT_TRUE(waitUntil([&] { return !namesIn(folder).empty(); })) << "under way";
    ASSERT_TRUE(failures.empty());

    // Quit asks first: Cancel keeps the download going, Quit then cancels it.
    EXPECT_EQ(studio.quit({1, 0}), (std::vector<std::string>{"Cancel 1 download and quit?",
                                                             "Cancel 1 download and quit?"}));
    EXPECT_EQ(failures.size(), 1u) << "cancelled, and the engine confirmed it before we left";
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{}) << "no part of it is left";
}

TEST_F(DownloadsTest, TheListFollowsADownloadAcrossWindowsToOpenAndShowInFiles) {
    FileManager files;
    ASSERT_TRUE(files.waitUntilOwned());
    const std::string target = folder + "/manuscript.pdf";
    download("download-link", target, "manuscript.pdf");
    auto& other = studio.openWindow("/books");
    ASSERT_TRUE(StudioHarness::waitForPage(other, "/books"));
    // The second window was opened after the download began, so it has to show entries that are
    // older than itself.
    for (auto* window : {page, &other}) {
        auto& list = StudioHarness::window(*window).downloadsButton();
        EXPECT_TRUE(gtk_widget_get_visible(list.widget()));
        EXPECT_TRUE(waitUntil([&] {
            const auto rows = list.shown();
            return rows.size() == 1 && rows[0].name == "manuscript.pdf" &&
                   rows[0].status == "Finished" &&
                   rows[0].buttons == std::vector<std::string>{"Show in Files", "Open"};
        })) << "every window shows the application's list";
    }
    // The list stays when the window the download started in goes.
    ASSERT_TRUE(studio.closeWindow(*page));
    // Taken from the remaining window, since the first one and its button are gone. The id then
    // names the same entry for each press below.
    auto& list = StudioHarness::window(other).downloadsButton();
    const int id = list.shown().at(0).id;

    ASSERT_TRUE(list.press(id, "Show in Files"));
    EXPECT_TRUE(waitUntil([&] { return !files.shownItems().empty(); }));
    EXPECT_EQ(files.shownItems(), std::vector<std::string>{"file://" + target})
        << "the file manager selects it";

    // Forgets what was handed over earlier, so that the one entry awaited next can only come from
    // pressing "Open".
    studio.forgetBrowserUrls();
    ASSERT_TRUE(list.press(id, "Open"));
    EXPECT_TRUE(studio.waitForBrowserUrls(1)) << "the default application for a PDF opens it";
    EXPECT_EQ(studio.browserUrls().at(0), target) << "GIO hands over a local file by its path";

    list.clear();
    EXPECT_TRUE(list.shown().empty());
    EXPECT_TRUE(gtk_widget_get_visible(list.widget())) << "the button stays for the run";
}

TEST_F(DownloadsTest, AFailedDownloadNamesItsFileAndRetriesIntoTheSameFile) {
    const std::string target = folder + "/broken.pdf";
    download("broken-download-link", target, "broken.pdf");
    const auto failure = studio.waitForDialog(*page);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->heading, "Download failed");
    EXPECT_TRUE(failure->body.starts_with("\u201cbroken.pdf\u201d could not be downloaded."))
        << failure->body;
    failure->press(0);
    auto& list = StudioHarness::window(*page).downloadsButton();
    // The row of a failed download stays in the list with "Retry" as its only button.
    ASSERT_TRUE(waitUntil([&] {
        const auto rows = list.shown();
        return rows.size() == 1 && rows[0].buttons == std::vector<std::string>{"Retry"};
    }));
    EXPECT_FALSE(list.shown()[0].status.empty()) << "the reason, in plain words";
    // Counted before the retry and compared with one more afterwards, so the check holds however
    // many requests the first attempt made.
    const auto asked = StudioHarness::requestsFor("/book-export/broken.pdf").size();

    ASSERT_TRUE(list.press(list.shown()[0].id, "Retry"));
    EXPECT_TRUE(waitUntil([&] {
        return StudioHarness::requestsFor("/book-export/broken.pdf").size() == asked + 1;
    })) << "the same address again";
    EXPECT_TRUE(studio.dialogsOf(*page)->openDialogs().empty())
        << "into the same file, without asking";
    // This route always breaks off: the retry fails the same way, and says so again.
    const auto again = studio.waitForWindowlessDialog();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->heading, "Download failed");
    again->press(0);
    // Still a single row: the retry takes the failed entry's place and does not add a second one.
    EXPECT_TRUE(waitUntil([&] {
        const auto rows = list.shown();
        return rows.size() == 1 && rows[0].buttons == std::vector<std::string>{"Retry"};
    }));
    EXPECT_TRUE(namesIn(folder).empty()) << "neither part nor the engine's side file is left";
}

// Runs the same download twice from the same window, first with that window in front and then with
// another one there. Only the second may raise a notification.
TEST_F(DownloadsTest, AnEndBehindTheUsersBackIsAnnouncedAndOpensTheList) {
    QUORLA_SKIP_WITHOUT_X11("windows are brought to the front");
    NotificationServer server;
    ASSERT_TRUE(server.waitUntilOwned());
    auto& other = studio.openWindow("/books");
    ASSERT_TRUE(StudioHarness::waitForPage(other, "/books"));
    // Waits for a list of exactly this length whose first row is finished.
    const auto finished = [&](std::size_t count) {
        return waitUntil([&] {
            const auto rows = StudioHarness::window(other).downloadsButton().shown();
            return rows.size() == count && rows[0].status == "Finished";
        });
    };

    ASSERT_TRUE(StudioHarness::bringToFront(*page));
    download("download-link", folder + "/seen.pdf", "manuscript.pdf");
    ASSERT_TRUE(finished(1));
    EXPECT_TRUE(server.shown().empty()) << "the user saw it end";

    // The download below still starts in the first window, but the user is now looking at this
    // one.
    ASSERT_TRUE(StudioHarness::bringToFront(other));
    download("download-link", folder + "/behind.pdf", "manuscript.pdf");
    ASSERT_TRUE(finished(2));
    ASSERT_TRUE(waitUntil([&] { return server.shown().size() == 1; }));
    EXPECT_EQ(server.shown()[0].summary, "Download finished");
    // The notification gives the name the user chose, not the "manuscript.pdf" that was offered.
    EXPECT_EQ(server.shown()[0].body, "behind.pdf");

    server.click(server.shown()[0].id);
    EXPECT_TRUE(waitUntil([&] {
        return StudioHarness::window(other).downloadsButton().listShown();
    })) << "the list opens in the window in front";
}

TEST_F(DownloadsTest, ADownloadOfUnknownSizeShowsWhatArrivedUntilItIsCancelled) {
    download("unsized-download-link", folder + "/unsized.pdf", "unsized.pdf");
    auto& list = StudioHarness::window(*page).downloadsButton();
    // With no size announced, the row holds an amount only, without a total or a share of it.
    ASSERT_TRUE(waitUntil([&] {
        const auto rows = list.shown();
        return rows.size() == 1 && rows[0].status == "10.0 kB";
    })) << "what arrived, and nothing it cannot know";
    EXPECT_EQ(list.shown()[0].buttons, std::vector<std::string>{"Cancel"});
    ASSERT_FALSE(namesIn(folder).empty()) << "under way";

    // Unlike a failed download, which stays with a "Retry" button, a cancelled one is expected to
    // leave the list.
    ASSERT_TRUE(list.press(list.shown()[0].id, "Cancel"));
    EXPECT_TRUE(waitUntil([&] { return list.shown().empty(); })) << "a cancelled one goes";
    EXPECT_TRUE(waitUntil([&] { return namesIn(folder).empty(); })) << "and leaves nothing";
    EXPECT_TRUE(studio.dialogsOf(*page)->openDialogs().empty()) << "without a word";
}

TEST_F(DownloadsTest, ACancelledSaveDialogCancelsTheDownload) {
    std::vector<std::string> failures;
    WebKitNetworkSession* session = studio.application().windowSystem()->networkSession();
    // The download starts before its save dialog is answered, so the handler has to be connected
    // ahead of the click.
    const gulong handler = recordFailures(session, failures);
    download("download-link", std::nullopt, "manuscript.pdf");
    // WebKit reports a cancelled download through the same "failed" signal. Once it has come, the
    // checks that no message and no file appeared mean something.
    EXPECT_TRUE(waitUntil([&] { return failures.size() == 1; })) << "the engine was told";
    g_signal_handler_disconnect(session, handler);
    EXPECT_TRUE(studio.dialogsOf(*page)->openDialogs().empty()) << "without a message";
    EXPECT_FALSE(g_file_test((folder + "/manuscript.pdf").c_str(), G_FILE_TEST_EXISTS));
}

}  // namespace
}  // namespace quorla::e2e
