/*
 * Plays the browser engine against a window: it asks for script dialogs, file choosers, media
 * devices and downloads, and checks what the user is shown and what the engine hears back. The
 * dialog fake keeps the unanswered dialogs in open, and the test answers them by pressing,
 * choosing, saving or dismissing. A download has two sides, the port the application commands and
 * the delegate that takes the engine's reports, while the file fake holds names and contents in a
 * map so that leftovers show up.
 */
#include <gtest/gtest.h>

#include "ControllerFixture.h"
#include "core/StudioDownload.h"

namespace quorla {
namespace {

using test::siteText;

class DialogsTest : public test::ControllerFixture {
protected:
    void SetUp() override {
        controller = open("https://{H}/books/1");
        // The window must be open first, since its dialogs are then the last in the list. The
        // pointer is borrowed; tests that close the window look the dialogs up again or leave them
        // alone.
        dialogs = windowSystem.dialogs().back();
    }

    std::unique_ptr<StudioWindowController> controller;
    fake::FakeDialogs* dialogs = nullptr;
};

TEST_F(DialogsTest, ScriptDialogsAnswerThePage) {
    using Kind = ScriptDialog::Kind;
    struct Case {
        const char* name;
        ScriptDialog dialog;
        std::optional<size_t> button;  // none: dismissed another way
        std::string typed;
        std::vector<std::string> buttons;
        std::optional<std::string> field;
        bool confirmed;
        std::optional<std::string> text;
    };
    // An alert and a prompt leave confirmed false even when OK is pressed; a prompt speaks through
    // its text. OK on an emptied field gives an empty string, while Cancel gives none even when
    // something was typed. A prompt without a default still shows a field, an empty one.
    const Case cases[] = {
        {"alert",
         {Kind::alert, "Saved", std::nullopt},
         0,
         "",
         {"OK"},
         std::nullopt,
         false,
         std::nullopt},
        {"confirm, OK",
         {Kind::confirm, "Delete?", std::nullopt},
         0,
         "",
         {"OK", "Cancel"},
         std::nullopt,
         true,
         std::nullopt},
        {"confirm, Cancel",
         {Kind::confirm, "Delete?", std::nullopt},
         1,
         "",
         {"OK", "Cancel"},
         std::nullopt,
         false,
         std::nullopt},
        {"confirm, dismissed",
         {Kind::confirm, "Delete?", std::nullopt},
         std::nullopt,
         "",
         {"OK", "Cancel"},
         std::nullopt,
         false,
         std::nullopt},
        {"prompt, OK",
         {Kind::prompt, "Name?", "Chapter"},
         0,
         "Chapter one",
         {"OK", "Cancel"},
         "Chapter",
         false,
         "Chapter one"},
        {"prompt, OK on an emptied field",
         {Kind::prompt, "Name?", "Chapter"},
         0,
         "",
         {"OK", "Cancel"},
         "Chapter",
         false,
         ""},
        {"prompt without default",
         {Kind::prompt, "Name?", std::nullopt},
         0,
         "x",
         {"OK", "Cancel"},
         "",
         false,
         "x"},
        {"prompt, Cancel",
         {Kind::prompt, "Name?", "Chapter"},
         1,
         "typed",
         {"OK", "Cancel"},
         "Chapter",
         false,
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A list rather than one value, so that a second answer to the same dialog would be
        // noticed.
        std::vector<ScriptDialogAnswer> answers;
        controller->webViewRunScriptDialog(
            c.dialog, [&](const ScriptDialogAnswer& answer) { answers.push_back(answer); });
        ASSERT_EQ(dialogs->open.size(), 1u);
        EXPECT_EQ(dialogs->open[0].message.body, c.dialog.message);
        EXPECT_EQ(dialogs->open[0].message.heading, siteText("{H}")) << "whose dialog it is";
        EXPECT_EQ(dialogs->open[0].message.buttons, c.buttons);
        EXPECT_EQ(dialogs->open[0].message.field, c.field);
        if (c.button) {
            dialogs->pressButton(*c.button, c.typed);
        } else {
            dialogs->dismissMessage();
        }
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].confirmed, c.confirmed);
        EXPECT_EQ(answers[0].text, c.text);
    }
}

TEST_F(DialogsTest, AWindowClosingWithDialogsOpenStillAnswersEachOnce) {
    int alerts = 0;
    std::vector<ScriptDialogAnswer> answers;
    std::vector<bool> mediaAnswers;
    std::vector<std::optional<std::vector<std::string>>> chosenFiles;
    windowSystem.webViews().back()->touch();
    controller->webViewRunScriptDialog({ScriptDialog::Kind::alert, "a", std::nullopt},
                                       [&](const ScriptDialogAnswer&) { ++alerts; });
    controller->webViewRunScriptDialog({ScriptDialog::Kind::prompt, "p", "x"},
                                       [&](const ScriptDialogAnswer& a) { answers.push_back(a); });
    controller->webViewRunScriptDialog({ScriptDialog::Kind::beforeUnload, "b", std::nullopt},
                                       [&](const ScriptDialogAnswer& a) { answers.push_back(a); });
    controller->webViewRunOpenPanel({}, [&](auto chosen) { chosenFiles.push_back(chosen); });
    controller->webViewRequestMediaCapture("https", siteText("{H}"), {true, true, false},
                                           [&](bool allowed) { mediaAnswers.push_back(allowed); });
    // Destroying the controller has to answer the five open requests before it returns: no queue
    // is run afterwards.
    controller.reset();
    EXPECT_EQ(alerts, 1);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_FALSE(answers[0].text) << "a prompt nobody answered gives null";
    EXPECT_FALSE(answers[1].confirmed) << "a page nobody let go stays";
    EXPECT_EQ(chosenFiles, (std::vector<std::optional<std::vector<std::string>>>{std::nullopt}));
    EXPECT_EQ(mediaAnswers, std::vector<bool>{false});
}

TEST_F(DialogsTest, FileInputsOpenTheChooserAsThePageAllows) {
    std::vector<std::optional<std::vector<std::string>>> answers;
    // The first flag asks for several files, the second for folders.
    controller->webViewRunOpenPanel({true, false, false},
                                    [&](auto chosen) { answers.push_back(chosen); });
    controller->webViewRunOpenPanel({false, true, false},
                                    [&](auto chosen) { answers.push_back(chosen); });
    ASSERT_EQ(dialogs->open.size(), 2u);
    EXPECT_TRUE(dialogs->open[0].openPanel.multiple);
    EXPECT_FALSE(dialogs->open[0].openPanel.directories);
    EXPECT_TRUE(dialogs->open[0].openPanel.files) << "files can always be chosen";
    EXPECT_TRUE(dialogs->open[1].openPanel.directories);
    dialogs->choose(std::vector<std::string>{"/home/writer/a.txt", "/home/writer/b.txt"});
    // A cancelled chooser gives no list at all, which differs from an empty list.
    dialogs->choose(std::nullopt);
    EXPECT_EQ(answers, (std::vector<std::optional<std::vector<std::string>>>{
                           std::vector<std::string>{"/home/writer/a.txt", "/home/writer/b.txt"},
                           std::nullopt}));
}

TEST_F(DialogsTest, OnlyTheSiteMayAskForTheCameraAndItsAnswerIsKept) {
    struct Case {
        const char* protocol;
        std::string host;
        bool asks;
    };
    // The host has to be the site's name, with or without www, over https or http. A host that
    // merely begins with the site's name belongs to somebody else, and an empty or odd origin is
    // refused too.
    const Case cases[] = {
        {"https", siteText("{H}"), true},
        {"https", siteText("www.{H}"), true},
        {"http", siteText("{H}"), true},
        {"https", "example.com", false},
        {"https", siteText("{H}.example.com"), false},
        {"", "", false},
        {"https", "", false},
        {"not a scheme", siteText("{H}"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.protocol) + "://" + c.host);
        // Permissions of its own for each case: the first and third have the same host, and an
        // answer remembered from one would spare the other its question.
        MediaPermissions permissions{test::productionSite()};
        std::vector<bool> answers;
        permissions.decide(c.protocol, c.host, {true, false, false}, *dialogs,
                           [&](bool allowed) { answers.push_back(allowed); });
        if (c.asks) {
            ASSERT_EQ(dialogs->open.size(), 1u);
            EXPECT_NE(dialogs->open[0].message.heading.find(c.host), std::string::npos)
                << "the question names the site";
            EXPECT_EQ(dialogs->open[0].message.buttons[0], "Allow");
            dialogs->pressButton(0);
            EXPECT_EQ(answers, std::vector<bool>{true});
        } else {
            EXPECT_TRUE(dialogs->open.empty());
            EXPECT_EQ(answers, std::vector<bool>{false});
        }
    }

    // Remembered for the site until the application quits; a dismissed dialog is not.
    std::vector<bool> answers;
    auto record = [&](bool allowed) { answers.push_back(allowed); };
    // The flags stand for camera, microphone and screen, in this order.
    const MediaDevices microphone{false, true, false};
    controller->webViewRequestMediaCapture("https", siteText("{H}"), microphone, record);
    dialogs->dismissMessage();
    // The dismissed dialog answered false but was not remembered, so this request asks again.
    // Pressing the second button is a refusal that is kept.
    controller->webViewRequestMediaCapture("https", siteText("{H}"), microphone, record);
    dialogs->pressButton(1);
    controller->webViewRequestMediaCapture("https", siteText("{H}"), {true, true, false}, record);
    EXPECT_TRUE(dialogs->open.empty()) << "a refused device refuses the request";
    EXPECT_EQ(answers, (std::vector<bool>{false, false, false}));
}

// Each device is asked about on its own terms: an answer covers what its question named and
// nothing else, and the question names exactly what is still unanswered.
TEST_F(DialogsTest, EachDeviceIsAskedForByNameAndAnAnswerCoversOnlyWhatItNamed) {
    const std::string host = siteText("{H}");
    struct Step {
        MediaDevices asked;
        std::optional<std::string> question;  // none: answered without asking
        bool allowed;
    };
    // The steps share one window, so each builds on the answers before it. The third asks for
    // camera and microphone but names just the camera, as the microphone was allowed in the first.
    // The sixth is refused without a question because the screen was refused in the fifth, and a
    // request for no device is refused as well.
    const Step steps[] = {
        {{false, true, false}, "Allow \u201c" + host + "\u201d to use your microphone?", true},
        {{false, true, false}, std::nullopt, true},
        {{true, true, false}, "Allow \u201c" + host + "\u201d to use your camera?", true},
        {{true, false, false}, std::nullopt, true},
        {{false, false, true}, "Allow \u201c" + host + "\u201d to share your screen?", false},
        {{false, true, true}, std::nullopt, false},
        {{true, true, false}, std::nullopt, true},
        {{false, false, false}, std::nullopt, false},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        std::vector<bool> answers;
        controller->webViewRequestMediaCapture("https", host, steps[i].asked,
                                               [&](bool allowed) { answers.push_back(allowed); });
        if (steps[i].question) {
            ASSERT_EQ(dialogs->open.size(), 1u);
            EXPECT_EQ(dialogs->open[0].message.heading, *steps[i].question);
            dialogs->pressButton(steps[i].allowed ? 0 : 1);
        } else {
            EXPECT_TRUE(dialogs->open.empty());
        }
        EXPECT_EQ(answers, std::vector<bool>{steps[i].allowed});
    }
    // Sharing the screen is named first, and the devices to use are joined after it.
    EXPECT_EQ(MediaPermissions::question("s", {true, true, true}),
              "Allow \u201cs\u201d to share your screen and use your camera and microphone?");
}

// A download the engine makes, as the window sees it.
class FakeDownload final : public DownloadPort {
public:
    // The fake just records what it is told. Cancelling ends nothing by itself: a test has to
    // report the end through the delegate, as the engine would.
    void setDestination(const std::string& path) override { destination = path; }
    void cancel() override { ++cancels; }
    std::string url() const override { return "https://quorla.com/book-export/manuscript.pdf"; }
    // Empty until the application has settled where the data goes.
    std::optional<std::string> destination;
    int cancels = 0;
};

class DownloadTest : public DialogsTest {
protected:
    // Starts a download and lets the engine ask for its destination, which opens the save dialog
    // and leaves it unanswered. Each call replaces port, so a test with two downloads keeps the
    // first port itself.
    std::shared_ptr<DownloadDelegate> start(const std::string& suggested = "manuscript.pdf") {
        port = std::make_shared<FakeDownload>();
        auto delegate = controller->webViewDownloadStarted(port);
        delegate->decideDestination(suggested);
        return delegate;
    }

    std::shared_ptr<FakeDownload> port;
    const std::string chosen = "/home/writer/Downloads/manuscript.pdf";
};

TEST_F(DownloadTest, AsksWhereToSaveStartingInDownloads) {
    auto download = start();
    ASSERT_EQ(dialogs->open.size(), 1u);
    EXPECT_EQ(dialogs->open[0].kind, "save");
    EXPECT_EQ(dialogs->open[0].savePanel.suggestedName, "manuscript.pdf");
    EXPECT_EQ(dialogs->open[0].savePanel.folder, "/home/writer/Downloads");
    EXPECT_TRUE(dialogs->open[0].savePanel.canCreateFolders);

    dialogs->save(std::nullopt);
    EXPECT_EQ(port->cancels, 1) << "a cancelled save dialog cancels the download";
    EXPECT_FALSE(port->destination);
    // The first argument tells that the end was a cancellation, which the user asked for and need
    // not be told about.
    download->failed(true, "cancelled");
    EXPECT_TRUE(dialogs->open.empty()) << "without a message";
}

TEST_F(DownloadTest, ReplacesTheOldFileOnlyOnceTheNewOneIsComplete) {
    files.files[chosen] = "old";
    auto download = start();
    dialogs->save(chosen);
    ASSERT_TRUE(port->destination);
    // The engine writes to a temporary file in the chosen folder. Within one disk a finished file
    // can be renamed into place, while between two it would have to be copied.
    const std::string temporary = *port->destination;
    EXPECT_NE(temporary, chosen);
    EXPECT_EQ(temporary.rfind("/home/writer/Downloads/", 0), 0u) << "beside it: same disk";
    EXPECT_EQ(files.files.at(chosen), "old") << "still there while downloading";
    ASSERT_EQ(window->downloads.size(), 1u);
    EXPECT_EQ(window->downloads[0].name, "manuscript.pdf");

    files.files[temporary] = "new";
    download->progressed(50, 100);
    EXPECT_EQ(window->downloads[0].fraction, 0.5);
    download->finished(100, 100);
    // Comparing the whole map also shows that the temporary file is gone.
    EXPECT_EQ(files.files, (std::map<std::string, std::string>{{chosen, "new"}}));
    EXPECT_EQ(files.usersOwn, std::set<std::string>{chosen})
        << "the saved file has the user's own mode, not the studio's private one";
    ASSERT_EQ(window->downloads.size(), 1u) << "it stays in the list, finished";
    EXPECT_EQ(window->downloads[0].state, DownloadRow::State::finished);
    EXPECT_EQ(window->downloads[0].status, "Finished");
    EXPECT_TRUE(dialogs->open.empty());
}

TEST_F(DownloadTest, AFailureKeepsTheOldFileLeavesNoPartAndSaysSo) {
    files.files[chosen] = "old";
    // The first temporary name is already taken by another file, so the download must pick a
    // different one and must not touch this file when it cleans up.
    files.files[chosen + ".part"] = "someone else's";
    auto download = start();
    dialogs->save(chosen);
    const std::string temporary = *port->destination;
    EXPECT_EQ(temporary, chosen + ".1.part") << "a name nobody uses";
    files.files[temporary] = "half";
    // The engine keeps a file of its own beside the temporary one, and a failure has to remove
    // both.
    files.files[temporary + ".wkdownload"] = "the engine's own";
    download->failed(false, "The connection was lost.");
    download->finished(4, 100);  // the engine reports the end after a failure too
    EXPECT_EQ(files.files, (std::map<std::string, std::string>{
                               {chosen, "old"}, {chosen + ".part", "someone else's"}}));
    EXPECT_TRUE(files.usersOwn.empty());
    ASSERT_EQ(dialogs->open.size(), 1u);
    EXPECT_EQ(dialogs->open[0].message.heading, "Download failed");
    EXPECT_EQ(dialogs->open[0].message.body,
              "\u201cmanuscript.pdf\u201d could not be downloaded. The connection was lost.");
    ASSERT_EQ(window->downloads.size(), 1u);
    EXPECT_EQ(window->downloads[0].state, DownloadRow::State::failed);
    EXPECT_EQ(window->downloads[0].status, "The connection was lost.");
}

TEST_F(DownloadTest, TheRowTellsSizesTimeLeftAndAStallAsSecondsPass) {
    auto download = start();
    dialogs->save(chosen);
    EXPECT_EQ(window->downloads.at(0).status, "0 bytes");
    // One second of a download: a report of the bytes so far, then the clock moves on and the
    // row's tick runs.
    const auto second = [&](std::uint64_t received) {
        download->progressed(received, 10'000'000);
        windowSystem.letTimePass(std::chrono::seconds(1));
    };
    second(2'000'000);
    second(4'000'000);
    // Two megabytes came in each second and six are left, which makes three seconds. A megabyte is
    // a million bytes here.
    EXPECT_EQ(window->downloads.at(0).status, "4.0 MB of 10.0 MB \u2014 3 seconds left");
    // The same count again and again means no new bytes; after stallSeconds such seconds the
    // estimate gives way to the stall text.
    for (int quiet = 0; quiet < DownloadProgress::stallSeconds; ++quiet) {
        second(4'000'000);
    }
    EXPECT_EQ(window->downloads.at(0).status, "Stalled \u2014 4.0 MB of 10.0 MB");
    files.files[*port->destination] = "the whole file";
    download->finished(10'000'000, 10'000'000);
    // Ticks still to come must find the download over and leave its last status alone.
    windowSystem.letTimePass(std::chrono::seconds(5));
    EXPECT_EQ(window->downloads.at(0).status, "Finished") << "no tick brings back its progress";
}

TEST_F(DownloadTest, ChunksReachTheListsOnceASecond) {
    auto download = start();
    dialogs->save(chosen);
    const int before = window->downloadsShown;
    // All 200 chunks arrive with the clock standing still. The first is shown at once, 10,000 of
    // 10,000,000 bytes or 0.001; the rest wait for the tick, which shows the last count, 2,000,000
    // bytes or 0.2.
    for (std::uint64_t chunk = 1; chunk <= 200; ++chunk) {
        download->progressed(chunk * 10'000, 10'000'000);
    }
    EXPECT_EQ(window->downloadsShown, before + 1) << "the first chunk at once, no more";
    EXPECT_DOUBLE_EQ(window->downloads.at(0).fraction.value_or(0), 0.001);
    windowSystem.letTimePass(std::chrono::seconds(1));
    EXPECT_EQ(window->downloadsShown, before + 2);
    EXPECT_DOUBLE_EQ(window->downloads.at(0).fraction.value_or(0), 0.2)
        << "the tick shows the last chunk";
}

TEST_F(DownloadTest, AnEndBeforeTheAnnouncedLengthIsAFailure) {
    struct Case {
        std::uint64_t received;
        std::optional<std::uint64_t> announced;
        bool saved;
    };
    const Case cases[] = {
        {10000, 65536, false},        // the connection dropped midway
        {65536, 65536, true},         // whole
        {70000, 65536, true},         // more than announced: nothing is missing
        {10000, std::nullopt, true},  // nothing announced: nothing to measure against
        {0, std::nullopt, true},      // an empty file
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.received);
        // Files and dialogs start over for each case, as the first leaves a failure message open
        // that would spoil the counts after it.
        files.files = {{chosen, "old"}};
        dialogs->open.clear();
        auto download = start();
        dialogs->save(chosen);
        files.files[*port->destination] = "new";
        download->finished(c.received, c.announced);
        EXPECT_EQ(files.files,
                  (std::map<std::string, std::string>{{chosen, c.saved ? "new" : "old"}}));
        EXPECT_EQ(dialogs->open.size(), c.saved ? 0u : 1u);
        // The first row has to be this download's, although the failed one of the first case came
        // before it.
        EXPECT_EQ(window->downloads.at(0).state,
                  c.saved ? DownloadRow::State::finished : DownloadRow::State::failed);
    }
}

TEST_F(DownloadTest, AFailureWhileTheUserChoosesEndsItThere) {
    auto download = start();
    // The save dialog is still open when the connection fails. The user's later answer must then
    // neither set a destination nor add a row.
    download->failed(false, "The connection was lost.");
    ASSERT_EQ(dialogs->open.size(), 2u) << "the failure is told beside the save dialog";
    dialogs->save(chosen);
    EXPECT_FALSE(port->destination) << "nothing left to save";
    EXPECT_TRUE(window->downloads.empty()) << "and no row that never ends";
    EXPECT_TRUE(files.files.empty());
}

TEST_F(DownloadTest, TheUsersCancelLeavesNothingAndSaysNothing) {
    auto download = start();
    dialogs->save(chosen);
    const std::string temporary = *port->destination;
    files.files[temporary] = "half";
    ASSERT_EQ(window->downloads.size(), 1u);
    // The row's id leads back to the download. The port is told to cancel, and the test then plays
    // the engine confirming it, after which the half file and the row must be gone.
    controller->windowDownloadAction(window->downloads[0].id, DownloadAction::cancel);
    EXPECT_EQ(port->cancels, 1);
    download->failed(true, "Cancelled");
    EXPECT_TRUE(files.files.empty());
    EXPECT_TRUE(window->downloads.empty()) << "a cancelled download leaves the list";
    EXPECT_TRUE(dialogs->open.empty());
}

TEST_F(DownloadTest, AFileThatCannotBeMovedIntoPlaceIsAFailure) {
    // The data arrives whole and the last step, moving it to the chosen name, fails. The temporary
    // file must go then too, and the user is told.
    files.failReplace = true;
    auto download = start();
    dialogs->save(chosen);
    files.files[*port->destination] = "new";
    // With no announced length, the length check cannot be what fails.
    download->finished(3, std::nullopt);
    EXPECT_TRUE(files.files.empty());
    ASSERT_EQ(dialogs->open.size(), 1u);
    EXPECT_EQ(dialogs->open[0].message.heading, "Download failed");
}

TEST_F(DownloadTest, TheApplicationHoldsADownloadUntilTheEngineEndsIt) {
    // The engine's side only follows the download, so it is the application that keeps it.
    const std::weak_ptr<DownloadDelegate> download = start();
    // Just a weak pointer is kept from start, so a download that has not expired is held by the
    // application itself.
    dialogs->save(chosen);
    files.files[*port->destination] = "new";
    ASSERT_FALSE(download.expired());
    download.lock()->progressed(1, 3);
    EXPECT_FALSE(download.expired());
    // The lock holds the download for the length of this call; the application lets go during it,
    // so it is gone at the semicolon.
    download.lock()->finished(3, 3);
    EXPECT_TRUE(download.expired());
    EXPECT_TRUE(downloads.empty());
    EXPECT_EQ(files.files, (std::map<std::string, std::string>{{chosen, "new"}}));
}

TEST_F(DownloadTest, QuittingCancelsEveryRunningDownloadAndLeavesNoPart) {
    const std::weak_ptr<DownloadDelegate> saving = start();
    const auto savingPort = port;
    dialogs->save(chosen);
    files.files[*savingPort->destination] = "half";
    const std::weak_ptr<DownloadDelegate> choosing = start("notes.txt");
    const auto choosingPort = port;

    // This asks each download to stop but keeps it until the engine reports the end, so the two
    // are let go one at a time as the test confirms them.
    downloads.cancelAll();
    EXPECT_EQ(savingPort->cancels, 1);
    EXPECT_EQ(choosingPort->cancels, 1) << "also one whose save dialog is still open";
    saving.lock()->failed(true, "Cancelled");
    EXPECT_TRUE(saving.expired()) << "let go once the engine confirms";
    EXPECT_FALSE(downloads.empty());
    choosing.lock()->failed(true, "Cancelled");
    EXPECT_TRUE(downloads.empty());
    EXPECT_TRUE(files.files.empty());
    EXPECT_EQ(dialogs->open.size(), 1u) << "no failure message, only the unanswered save dialog";
    EXPECT_TRUE(window->downloads.empty());
}

TEST_F(DownloadTest, ADownloadOutlivesItsWindow) {
    auto download = start();
    dialogs->save(chosen);
    files.files[*port->destination] = "new";
    // The window goes while the download runs on. With no window to attach to, the failure is told
    // in a dialog that stands alone.
    controller.reset();
    download->failed(false, "Lost.");
    ASSERT_FALSE(windowSystem.dialogs().empty());
    EXPECT_TRUE(windowSystem.dialogs().back()->standalone) << "reported without a window";
    EXPECT_EQ(windowSystem.dialogs().back()->open.size(), 1u);
    EXPECT_TRUE(files.files.empty());

    // A window gone before the question: nowhere to ask, so no download.
    controller = open("https://{H}/books/1");
    port = std::make_shared<FakeDownload>();
    // The download starts while the window is there, but the window is closed before the engine
    // asks for a destination.
    auto orphan = controller->webViewDownloadStarted(port);
    controller.reset();
    orphan->decideDestination("x.pdf");
    EXPECT_EQ(port->cancels, 1);
}

}  // namespace
}  // namespace quorla
