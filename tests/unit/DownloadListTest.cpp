/*
 * Runs downloads through an application built on fakes and checks the rows, dialogs, notifications
 * and files that result. A test opens windows through the fixture's delegate; start() gives a
 * window a FakeDownload and answers the save dialog, and the returned delegate is then told how
 * the download ended. Outcomes are read from the fake window behind a controller and from the
 * fixture's shared files, desktop, notifications and windowSystem. Quitting and notification
 * clicks post work to a later turn, so their checks follow windowSystem.runPosted().
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AppDelegateFixture.h"
#include "FakeDialogs.h"
#include "core/DownloadList.h"
#include "core/StudioDownload.h"

namespace quorla::test {
namespace {

// Stands in for the engine's side of a download: it transfers nothing and records what the
// application asks. destination stays empty until a path is chosen, and cancels counts the
// requests. A cancel here does not report an end, so the application goes on treating the download
// as running until the test calls the delegate.
class FakeDownload final : public DownloadPort {
public:
    explicit FakeDownload(std::string address) : address_(std::move(address)) {}
    void setDestination(const std::string& path) override { destination = path; }
    void cancel() override { ++cancels; }
    std::string url() const override { return address_; }
    std::optional<std::string> destination;
    int cancels = 0;

private:
    std::string address_;
};

// Downloads of a running application, from several windows.
class DownloadListTest : public AppDelegateFixture {
protected:
    // Both ends of one download: port shows what the application asked for, and delegate is what
    // the test calls to report progress or an end.
    struct Started {
        std::shared_ptr<FakeDownload> port;
        std::shared_ptr<DownloadDelegate> delegate;
    };

    StudioWindowController* open() {
        return delegate.openWindow(*Url::parse("https://quorla.com/books"));
    }

    // Starts a download in the window and saves it as `path`, as the user would.
    Started start(StudioWindowController* window, const std::string& path,
                  const std::string& url = "https://quorla.com/book-export/manuscript.pdf") {
        // The delegate can be filled in only afterwards, since the window makes it from the port.
        Started started{std::make_shared<FakeDownload>(url), nullptr};
        started.delegate = window->webViewDownloadStarted(started.port);
        // This is what opens the save dialog, so it has to come before the dialog is answered on
        // the next line.
        started.delegate->decideDestination(StudioDownload::fileName(path));
        static_cast<fake::FakeDialogs&>(window->dialogs()).save(path);
        // Saving has set destination by now, so it can be dereferenced. The bytes go where the
        // download was told to write, which is a ".part" name beside the chosen path, so that
        // finished() has a file to put in place.
        files.files[*started.port->destination] = "the bytes";
        return started;
    }

    // Keeps the order of the rows, so comparing the result checks the order as well as the names.
    static std::vector<std::string> names(StudioWindowController* window) {
        std::vector<std::string> shown;
        for (const auto& row : windowOf(window)->downloads) {
            shown.push_back(row.name);
        }
        return shown;
    }
};

TEST_F(DownloadListTest, OneListForTheApplicationNewestFirstThatOutlivesItsWindow) {
    StudioWindowController* first = open();
    StudioWindowController* second = open();
    EXPECT_EQ(windowOf(first)->downloadsShown, 0) << "no button before the first download";
    auto manuscript = start(first, "/home/writer/manuscript.pdf");
    auto cover = start(second, "/home/writer/cover.png");
    for (auto* window : {first, second}) {
        EXPECT_EQ(names(window), (std::vector<std::string>{"cover.png", "manuscript.pdf"}));
    }

    // The first window is not touched after this. Its download's delegate still is, and the change
    // has to show up in the window that remains.
    first->window()->close();
    manuscript.delegate->finished(9, 9);
    // Row 1 is manuscript.pdf: cover.png started later and holds row 0.
    EXPECT_EQ(windowOf(second)->downloads.at(1).status, "Finished");
    StudioWindowController* third = open();
    EXPECT_EQ(names(third), (std::vector<std::string>{"cover.png", "manuscript.pdf"}))
        << "a new window shows the list as it is";
}

TEST_F(DownloadListTest, EachStateOffersWhatCanAct) {
    StudioWindowController* window = open();
    auto running = start(window, "/home/writer/running.pdf");
    auto finished = start(window, "/home/writer/finished.pdf");
    finished.delegate->finished(9, 9);
    auto failed = start(window, "/home/writer/failed.pdf");
    failed.delegate->failed(false, "The server stopped answering.");
    // The application hands out the ids, so they are looked up by the name shown. A name without a
    // row gives 0.
    const auto idOf = [&](const std::string& name) {
        for (const auto& row : windowOf(window)->downloads) {
            if (row.name == name) {
                return row.id;
            }
        }
        return 0;
    };
    struct Case {
        const char* name;
        DownloadAction action;
        std::vector<std::string> opened;
        std::vector<std::string> shown;
        int cancels;
    };
    // The order matters: the cancel count of running.pdf is not reset between cases, so the case
    // that raises it to 1 has to stay last. The empty lists are actions that do not fit the row's
    // state and must do nothing.
    const Case cases[] = {
        {"finished.pdf", DownloadAction::open, {"/home/writer/finished.pdf"}, {}, 0},
        {"finished.pdf", DownloadAction::showInFiles, {}, {"/home/writer/finished.pdf"}, 0},
        {"running.pdf", DownloadAction::open, {}, {}, 0},
        {"failed.pdf", DownloadAction::showInFiles, {}, {}, 0},
        {"finished.pdf", DownloadAction::cancel, {}, {}, 0},
        {"running.pdf", DownloadAction::cancel, {}, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The desktop is shared by the cases, so what an earlier one opened or showed has to go
        // first.
        desktop.openedFiles.clear();
        desktop.shownInFolder.clear();
        window->windowDownloadAction(idOf(c.name), c.action);
        EXPECT_EQ(desktop.openedFiles, c.opened);
        EXPECT_EQ(desktop.shownInFolder, c.shown);
        // Checked in each case on the running download, so cancelling the finished row must not
        // reach this one either.
        EXPECT_EQ(running.port->cancels, c.cancels);
    }

    // Clearing concerns the whole list, so no row's id is passed. running.pdf stays although it
    // was cancelled above, because its fake has not reported an end.
    window->windowDownloadAction(0, DownloadAction::clear);
    EXPECT_EQ(names(window), std::vector<std::string>{"running.pdf"}) << "what ended goes";
}

TEST_F(DownloadListTest, RetryDownloadsTheSameAddressIntoTheSameFileWithoutAsking) {
    StudioWindowController* window = open();
    auto failed =
        start(window, "/home/writer/export.epub", "https://quorla.com/book-export/x.epub");
    failed.delegate->failed(false, "The connection was lost.");
    auto& dialogs = static_cast<fake::FakeDialogs&>(window->dialogs());
    dialogs.pressButton(0);  // the failure's alert
    // Read before the retry, which removes the row.
    const int id = windowOf(window)->downloads.at(0).id;

    window->windowDownloadAction(id, DownloadAction::retry);
    // Stops the test here if nothing was started, since element 0 is used below. An entry pairs
    // the address with a callback that takes the new port and returns its delegate.
    ASSERT_EQ(windowSystem.startedDownloads.size(), 1u);
    EXPECT_EQ(windowSystem.startedDownloads[0].first, "https://quorla.com/book-export/x.epub");
    EXPECT_TRUE(windowOf(window)->downloads.empty()) << "the failed row gives way";
    auto again = std::make_shared<FakeDownload>("https://quorla.com/book-export/x.epub");
    // The test plays the window system's part and delivers the download that the retry asked for.
    const auto follower = windowSystem.startedDownloads[0].second(again);
    // The suggested name differs from the saved one on purpose: the row and the file must follow
    // the earlier choice, export.epub, and not x.epub.
    follower->decideDestination("x.epub");
    EXPECT_TRUE(dialogs.open.empty()) << "no save dialog";
    EXPECT_EQ(again->destination, "/home/writer/export.epub.part");
    ASSERT_EQ(windowOf(window)->downloads.size(), 1u);
    EXPECT_EQ(windowOf(window)->downloads[0].name, "export.epub");
    // The download writes to the ".part" name, and the chosen name appears once finished() is
    // reported.
    files.files["/home/writer/export.epub.part"] = "the bytes";
    follower->finished(9, 9);
    EXPECT_EQ(files.files.at("/home/writer/export.epub"), "the bytes");
}

TEST_F(DownloadListTest, AnEndIsAnnouncedWhenItsWindowIsBehindAndOpensTheList) {
    struct Case {
        bool inFront;
        bool succeeds;
        // No value means that no notification may be sent, and body is then not looked at.
        std::optional<std::string> title;
        const char* body;
    };
    const Case cases[] = {
        {true, true, std::nullopt, ""},
        {true, false, std::nullopt, ""},
        {false, true, "Download finished", "notes.txt"},
        {false, false, "Download failed", "notes.txt: The connection was lost."},
    };
    StudioWindowController* window = open();
    // Takes the key status in the cases where the downloading window has to be behind.
    StudioWindowController* other = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.inFront ? "in front, " : "behind, ") +
                     (c.succeeds ? "finished" : "failed"));
        notifications.sent.clear();
        windowSystem.setKeyWindow(c.inFront ? window->window() : other->window());
        auto download = start(window, "/home/writer/notes.txt");
        if (c.succeeds) {
            download.delegate->finished(9, 9);
        } else {
            download.delegate->failed(false, "The connection was lost.");
            // Closes the alert that the failure opened, so the next round does not begin with it.
            static_cast<fake::FakeDialogs&>(window->dialogs()).pressButton(0);
        }
        // Has to hold before element 0 is read below.
        ASSERT_EQ(notifications.sent.size(), c.title ? 1u : 0u);
        if (c.title) {
            EXPECT_EQ(notifications.sent[0].title, *c.title);
            EXPECT_EQ(notifications.sent[0].body, c.body);
        }
    }

    // The last case left the other window in front, so the click must reveal the list there. The
    // counter is compared with its value before the click, not with a fixed number.
    const int revealed = windowOf(other)->downloadsRevealed;
    delegate.notificationClicked({{DownloadList::notificationKey, "3"}});
    windowSystem.runPosted();
    EXPECT_EQ(windowOf(other)->downloadsRevealed, revealed + 1) << "in the window in front";

    // A window whose page draws its title bar has no button to open the list from: the
    // file is shown instead.
    windowOf(other)->setTitlebarIntegrated(true);
    delegate.notificationClicked({{DownloadList::notificationKey, "3"}});
    windowSystem.runPosted();
    // The four downloads were all saved to the same path, so the expected file does not depend on
    // which of them the id names.
    EXPECT_EQ(desktop.shownInFolder, std::vector<std::string>{"/home/writer/notes.txt"});
    delegate.notificationClicked({{DownloadList::notificationKey, "not a number"}});
    windowSystem.runPosted();
    // The list was not cleared, so the one entry is still that of the click before.
    EXPECT_EQ(desktop.shownInFolder.size(), 1u) << "what cannot be read is dropped";
}

TEST_F(DownloadListTest, QuittingWithDownloadsRunningAsksFirst) {
    StudioWindowController* window = open();
    windowSystem.setKeyWindow(window->window());
    int quits = 0;
    // The callback is what carries out the quit, so counting its calls tells whether quitting went
    // ahead.
    delegate.quitRequested([&] { ++quits; });
    windowSystem.runPosted();
    EXPECT_EQ(quits, 1) << "nothing running: without a question";

    auto first = start(window, "/home/writer/a.pdf");
    auto second = start(window, "/home/writer/b.pdf");
    auto& dialogs = static_cast<fake::FakeDialogs&>(window->dialogs());
    delegate.quitRequested([&] { ++quits; });
    // Two downloads are running, yet there is one question that covers both.
    ASSERT_EQ(dialogs.open.size(), 1u);
    EXPECT_EQ(dialogs.open[0].message.heading, "Cancel 2 downloads and quit?");
    EXPECT_EQ(dialogs.open[0].message.buttons, (std::vector<std::string>{"Quit", "Cancel"}));
    EXPECT_TRUE(dialogs.open[0].message.destructive) << "quitting removes what they saved";
    // Buttons are pressed by their position in the list above: 0 is Quit and 1 is Cancel.
    dialogs.pressButton(1);
    EXPECT_EQ(quits, 1) << "Cancel keeps everything running";
    EXPECT_EQ(first.port->cancels + second.port->cancels, 0);

    // With one of the two finished, the next question must count 1 and use the singular.
    second.delegate->finished(9, 9);
    delegate.quitRequested([&] { ++quits; });
    ASSERT_EQ(dialogs.open.size(), 1u);
    EXPECT_EQ(dialogs.open[0].message.heading, "Cancel 1 download and quit?");
    dialogs.pressButton(0);
    EXPECT_EQ(quits, 1) << "on a later turn, once the question has closed";
    windowSystem.runPosted();
    EXPECT_EQ(quits, 2);
}

}  // namespace
}  // namespace quorla::test
