// The open windows are kept between runs. Each launch is a run of this test program of its
// own, as launches of the studio are: they share the test's state directory and a site on
// one port; the disabled tests are those launches, started by the tests below.
#include <glib/gstdio.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "MainLoop.h"
#include "StudioHarness.h"
#include "Subprocess.h"
#include "core/SessionFile.h"
#include "glib/GUniquePtr.h"

namespace quorla::e2e {
namespace {

constexpr const char* bookPath = "/books/abc";
constexpr const char* notesPath = "/books/night-garden?tab=notes";

std::string sessionPath() {
    const glib::GUniquePtr<char> path(
        g_build_filename(g_get_user_state_dir(), "quorla-studio", "session.json", nullptr));
    return path.get();
}

std::string contents(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::optional<SavedSession> savedSession() {
    return SessionFile::read(contents(sessionPath()), Site(*Url::parse(StudioHarness::siteUrl(""))))
        .session;
}

// A free port for the site that every launch of one test shows.
std::string sitePort() {
    const fixture::FixtureSite probe(0);
    return std::to_string(probe.port());
}

// Runs one of the launches below in a process of its own; its exit status.
int launch(const std::string& test, const std::string& port) {
    const glib::GUniquePtr<char> program(g_file_read_link("/proc/self/exe", nullptr));
    Subprocess run({program.get(), "--gtest_also_run_disabled_tests",
                    "--gtest_filter=KeptWindows.DISABLED_" + test},
                   {{StudioHarness::sitePortVariable, port}});
    return run.wait(120000).value_or(-1);
}

// What the site was asked for, in order, for a failure's message.
std::string siteRequests() {
    std::string listed = "the site's requests:\n";
    for (const auto& request : StudioHarness::site().requests()) {
        listed += request.method + " " + request.path +
                  (request.query.empty() ? "" : "?" + request.query) + "\n";
    }
    return listed;
}

// The window showing the page, or opening at it.
StudioWindowController* windowShowing(StudioHarness& studio, const std::string& pathAndQuery) {
    for (const auto& controller : studio.windows()) {
        const auto url = controller->address();
        if (url && url->string() == StudioHarness::siteUrl(pathAndQuery)) {
            return controller.get();
        }
    }
    return nullptr;
}

// Two books, one zoomed in, the other resized, the first in front where the display lets a
// window come to the front.
void arrangeTwoBooks(StudioHarness& studio) {
    studio.startWithoutWindows();
    auto& book = studio.openWindow(bookPath);
    auto& notes = studio.openWindow(notesPath);
    ASSERT_TRUE(StudioHarness::waitForPage(book, bookPath));
    ASSERT_TRUE(StudioHarness::waitForPage(notes, notesPath));
    book.commands().perform(MenuCommand::zoomIn);
    book.commands().perform(MenuCommand::zoomIn);
    gtk_window_set_default_size(StudioHarness::window(notes).window(), 1000, 700);
    if (StudioHarness::onX11()) {
        ASSERT_TRUE(StudioHarness::bringToFront(book));
    }
}

// Where a window can be brought to the front, the book was; elsewhere the newest window is.
std::string frontPath() {
    return StudioHarness::onX11() ? bookPath : notesPath;
}

bool arrangedAsExpected(const SavedSession& session) {
    if (session.windows.size() != 2 || session.front != 1u) {
        return false;
    }
    const bool bookInFront = frontPath() == bookPath;
    const SavedWindow& book = session.windows[bookInFront ? 1 : 0];
    const SavedWindow& notes = session.windows[bookInFront ? 0 : 1];
    return book.url == StudioHarness::siteUrl(bookPath) &&
           notes.url == StudioHarness::siteUrl(notesPath) &&
           notes.frame == WindowFrame{1000, 700, false, false} &&
           std::abs(book.zoom - 1.2) < 1e-6 && std::abs(notes.zoom - 1.0) < 1e-6;
}

TEST(KeptWindows, DISABLED_ArrangeTwoBooksAndQuit) {
    StudioHarness studio;
    arrangeTwoBooks(studio);
    studio.quit();
    const auto saved = savedSession();
    ASSERT_TRUE(saved) << contents(sessionPath());
    EXPECT_TRUE(arrangedAsExpected(*saved)) << contents(sessionPath());
}

TEST(KeptWindows, DISABLED_ArrangeTwoBooksAndDie) {
    StudioHarness studio;
    arrangeTwoBooks(studio);
    // Within a second of the last change, as it was written by itself.
    ASSERT_TRUE(waitUntil([] {
        const auto saved = savedSession();
        return saved && arrangedAsExpected(*saved);
    })) << contents(sessionPath());
    kill(getpid(), SIGKILL);
}

TEST(KeptWindows, DISABLED_FindTwoBooksAsArranged) {
    StudioHarness studio;
    studio.launch();
    ASSERT_TRUE(waitUntil([&] { return studio.windows().size() == 2; }));
    StudioWindowController* book = windowShowing(studio, bookPath);
    StudioWindowController* notes = windowShowing(studio, notesPath);
    ASSERT_TRUE(book && notes);
    ASSERT_TRUE(StudioHarness::waitForPage(*book, bookPath));
    ASSERT_TRUE(StudioHarness::waitForPage(*notes, notesPath));
    drainPending();
    EXPECT_EQ(studio.windows().size(), 2u);
    EXPECT_TRUE(StudioHarness::requestsFor("/books").empty()) << "no My Books window besides";
    EXPECT_EQ(studio.windows().back().get(), windowShowing(studio, frontPath()))
        << "the window in front opened last";
    EXPECT_NEAR(StudioHarness::webView(*book).zoomLevel(), 1.2, 1e-6);
    EXPECT_NEAR(StudioHarness::webView(*notes).zoomLevel(), 1.0, 1e-6);
    GtkWindow* resized = StudioHarness::window(*notes).window();
    int width = 0;
    int height = 0;
    gtk_window_get_default_size(resized, &width, &height);
    EXPECT_EQ(width, 1000);
    EXPECT_EQ(height, 700);

    // A new window opens at the size last given one, kept with the windows.
    auto& added = studio.openWindow("/books");
    gtk_window_get_default_size(StudioHarness::window(added).window(), &width, &height);
    EXPECT_EQ(width, 1000);
    EXPECT_EQ(height, 700);
}

TEST(KeptWindows, QuitThenLaunchBringsBackTwoBooksAsTheyWere) {
    const std::string port = sitePort();
    ASSERT_EQ(launch("ArrangeTwoBooksAndQuit", port), 0);
    ASSERT_EQ(launch("FindTwoBooksAsArranged", port), 0);
}

TEST(KeptWindows, AKilledRunLosesAtMostItsLastSecond) {
    const std::string port = sitePort();
    ASSERT_EQ(launch("ArrangeTwoBooksAndDie", port), 128 + SIGKILL);
    ASSERT_EQ(launch("FindTwoBooksAsArranged", port), 0);
}

TEST(KeptWindows, ALinkAtLaunchIsFollowedInTheRestoredWindowOfItsBook) {
    const std::string port = sitePort();
    ASSERT_EQ(launch("ArrangeTwoBooksAndQuit", port), 0);
    // This process shows the launches' site from here on.
    g_setenv(StudioHarness::sitePortVariable, port.c_str(), TRUE);
    Subprocess studio({QUORLA_STUDIO_BINARY, "--url", StudioHarness::siteUrl(""),
                       "quorla://books/abc?tab=chapters"});
    // The link's page loaded, in whichever window.
    ASSERT_TRUE(waitUntil([] {
        bool linked = false;
        for (const auto& request : StudioHarness::site().requests()) {
            linked = linked || (request.path == "/books/abc" && request.query == "tab=chapters");
            if (linked && request.path == "/beacon/loaded" &&
                request.query == "path=%2Fbooks%2Fabc") {
                return true;
            }
        }
        return false;
    })) << siteRequests();
    // Each window loads in a page process of its own, so the other book's request may come
    // after the link's page loaded.
    EXPECT_TRUE(waitUntil([] {
        return !StudioHarness::requestsFor("/books/night-garden").empty();
    })) << "restored too\n"
        << siteRequests();
    // Quitting as a session ends keeps the windows at once: the link took no window of its own.
    studio.terminate();
    ASSERT_EQ(studio.wait(), 0);
    const auto saved = savedSession();
    ASSERT_TRUE(saved) << contents(sessionPath());
    ASSERT_EQ(saved->windows.size(), 2u) << contents(sessionPath());
    EXPECT_EQ(saved->windows[saved->front.value_or(0)].url,
              StudioHarness::siteUrl("/books/abc?tab=chapters"))
        << "the link's window came to the front";
    EXPECT_TRUE(StudioHarness::requestsFor("/books").empty());
    for (const auto& request : StudioHarness::requestsFor("/books/abc")) {
        EXPECT_EQ(request.query, "tab=chapters") << "the link's page in place of the kept one";
    }
}

void writeSession(const std::string& text) {
    const glib::GUniquePtr<char> folder(g_path_get_dirname(sessionPath().c_str()));
    g_mkdir_with_parents(folder.get(), 0700);
    std::ofstream(sessionPath()) << text;
}

TEST(KeptWindows, WindowsComeBackMaximisedAndFullScreen) {
    if (StudioHarness::onX11()) {
        GTEST_SKIP() << "the test's X server has no window manager to maximise windows";
    }
    SavedSession session;
    session.site = StudioHarness::siteUrl("");
    session.windows = {{StudioHarness::siteUrl(bookPath), {1000, 700, true, false}, 1.0, {}},
                       {StudioHarness::siteUrl(notesPath), {1100, 750, false, true}, 1.0, {}}};
    writeSession(SessionFile::write(session));

    StudioHarness studio;
    studio.launch();
    ASSERT_TRUE(waitUntil([&] { return studio.windows().size() == 2; }));
    GtkWindow* maximised = StudioHarness::window(*studio.windows()[0]).window();
    GtkWindow* fullscreen = StudioHarness::window(*studio.windows()[1]).window();
    EXPECT_TRUE(waitUntil([&] { return gtk_window_is_maximized(maximised); }));
    EXPECT_TRUE(waitUntil([&] { return gtk_window_is_fullscreen(fullscreen); }));
    EXPECT_FALSE(gtk_window_is_fullscreen(maximised));
    EXPECT_FALSE(gtk_window_is_maximized(fullscreen));
    // Each keeps the size it comes back to; the lists the pages made are not compared here.
    studio.quit();
    auto saved = savedSession();
    ASSERT_TRUE(saved);
    for (SavedWindow& window : saved->windows) {
        window.history.clear();
    }
    EXPECT_EQ(saved->windows, session.windows);
}

TEST(KeptWindows, ASessionOfAnotherSiteStaysWithIt) {
    ASSERT_EQ(launch("ArrangeTwoBooksAndQuit", sitePort()), 0);
    StudioHarness studio;  // its site has a port of its own
    studio.launch();
    ASSERT_TRUE(waitUntil([&] { return studio.windows().size() == 1; }));
    EXPECT_TRUE(StudioHarness::waitForPage(*studio.windows().front(), "/books"));
    drainPending();
    EXPECT_EQ(studio.windows().size(), 1u);
    EXPECT_FALSE(g_file_test((sessionPath() + ".bad").c_str(), G_FILE_TEST_EXISTS))
        << "nothing is wrong with it";
    // The size a new window opens at is the user's, whichever site the last run showed.
    int width = 0;
    int height = 0;
    gtk_window_get_default_size(StudioHarness::window(*studio.windows().front()).window(), &width,
                                &height);
    EXPECT_EQ(width, 1000);
    EXPECT_EQ(height, 700);
}

TEST(KeptWindows, AFileThatCannotBeReadIsSetAsideAndMyBooksOpens) {
    const std::string broken = "{\"version\": 1, \"site\": \"" + StudioHarness::siteUrl("") +
                               "\", \"windows\": [{\"url\": \"";
    writeSession(broken);

    StudioHarness studio;
    studio.launch();
    ASSERT_TRUE(waitUntil([&] { return studio.windows().size() == 1; }));
    EXPECT_TRUE(StudioHarness::waitForPage(*studio.windows().front(), "/books"));
    EXPECT_EQ(contents(sessionPath() + ".bad"), broken) << "kept as it was, for a person to see";
    EXPECT_TRUE(waitUntil([] { return savedSession().has_value(); }))
        << "the run keeps its own windows again";
}

}  // namespace
}  // namespace quorla::e2e
