/*
 * Checks how a click on a notification is carried out. A click goes in as keys with values, has no
 * visible effect while clicked runs, and takes effect when the fake window system runs the work
 * posted to it. The tests then read the fakes' records: which address was opened, which window
 * showed the downloads list, and whether the file was shown in its folder instead.
 */
#include "core/NotificationClicks.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FakeDesktop.h"
#include "FakeNotifications.h"
#include "FakeOpenWindows.h"
#include "FakeWindowSystem.h"
#include "TestUrls.h"

namespace quorla {
namespace {

using test::siteText;

// Clicks on the application's notifications, on open windows the test lays out.
class NotificationClicksTest : public testing::Test {
protected:
    // A finished download in the list, as the click names it.
    std::string finishedDownload() {
        const int id =
            downloadList.begin("notes.txt", "/home/writer/notes.txt",
                               "https://quorla.com/notes.txt", {[] {}, [] { return false; }});
        downloadList.finished(id);
        // A click carries text, so the id goes as decimal digits: id 7 is named "7".
        return std::to_string(id);
    }

    Site site{test::productionSite()};
    fake::FakeWindowSystem windowSystem;
    fake::FakeDesktop desktop;
    fake::FakeNotifications notifications;
    DownloadList downloadList{desktop, notifications};
    fake::FakeOpenWindows windows;
    // Declared last, so it is built from finished members and destroyed before them. Held by
    // pointer so that a test can destroy it early, while posted work still waits.
    std::unique_ptr<NotificationClicks> clicks = std::make_unique<NotificationClicks>(
        NotificationClicks::Services{site, windows, downloadList, windowSystem});
};

// The downloads list is shown where it can be: in the window in front, else in a new window
// on the start page, else the file is shown in the file manager.
TEST_F(NotificationClicksTest, ADownloadsClickShowsTheListWhereItCanElseTheFile) {
    struct Case {
        const char* what;
        // The window in front comes last: with a and b open, b is expected to show the list.
        std::vector<OpenWindows::Shown> open;
        // When false, no window comes of a request, yet the request is still recorded: the third
        // case expects the start page in opened and the file shown as well.
        bool opensWindows;
        bool canShowDownloads;
        std::vector<std::string> opened;
        std::vector<std::string> listShownIn;
        bool fileShown;
    };
    const Case cases[] = {
        {"the window in front",
         {{"a", std::nullopt}, {"b", std::nullopt}},
         true,
         true,
         {},
         {"b"},
         false},
        {"no window: a new one on the start page",
         {},
         true,
         true,
         {"https://{H}/books"},
         {"new-1"},
         false},
        {"no window, and none opens", {}, false, true, {"https://{H}/books"}, {}, true},
        {"a window without a place for the list", {{"a", std::nullopt}}, true, false, {}, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Assigned in place, so clicks keeps working on the same object while its records start
        // afresh. The desktop is not replaced, so its list is emptied by hand; otherwise the third
        // case's path would still be there in the fourth.
        windows = {};
        windows.windows = c.open;
        windows.opensWindows = c.opensWindows;
        windows.canShowDownloads = c.canShowDownloads;
        desktop.shownInFolder.clear();

        clicks->clicked({{DownloadList::notificationKey, finishedDownload()}});
        EXPECT_TRUE(windows.opened.empty() && windows.downloadsRevealed.empty())
            << "nothing before the main loop's turn";
        windowSystem.runPosted();

        std::vector<std::string> opened;
        for (const auto& url : c.opened) {
            opened.push_back(siteText(url));
        }
        EXPECT_EQ(windows.opened, opened);
        EXPECT_EQ(windows.downloadsRevealed, c.listShownIn);
        EXPECT_EQ(desktop.shownInFolder, c.fileShown
                                             ? std::vector<std::string>{"/home/writer/notes.txt"}
                                             : std::vector<std::string>{});
    }
}

// Covers three shapes of click: a download, a window with a path, and a path alone. Their posted
// work runs after the reset, so it has to notice that its object is gone before it uses it.
TEST_F(NotificationClicksTest, AClickLeftForTheNextTurnDoesNothingOnceTheApplicationIsGone) {
    windows.windows = {{"a", std::nullopt}};
    clicks->clicked({{DownloadList::notificationKey, finishedDownload()}});
    clicks->clicked({{"window", "a"}, {"path", "/books/1"}});
    clicks->clicked({{"path", "/books/2"}});
    clicks.reset();
    windowSystem.runPosted();
    EXPECT_TRUE(windows.downloadsRevealed.empty());
    EXPECT_TRUE(windows.revealed.empty());
    EXPECT_TRUE(windows.opened.empty());
    EXPECT_EQ(windowSystem.activations(), 0);
}

}  // namespace
}  // namespace quorla
