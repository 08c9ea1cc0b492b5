// quorla: links from outside the application: a second launch of the real program, and
// the desktop's own openers with the built desktop entry installed, all reaching the
// running instance (this test process).
#include <gtest/gtest.h>

#include <glib/gstdio.h>

#include <fstream>
#include <sstream>

#include "MainLoop.h"
#include "StudioHarness.h"
#include "Subprocess.h"
#include "config/StudioConfig.h"
#include "glib/GUniquePtr.h"

namespace quorla::e2e {
namespace {

class LinksFromOutside : public testing::Test {
protected:
    void SetUp() override {
        studio.startWithoutWindows();
        edit = &studio.openWindow("/books/abc/edit");
        ASSERT_TRUE(StudioHarness::waitForPage(*edit, "/books/abc/edit"));
        other = &studio.openWindow("/books/xyz");
        ASSERT_TRUE(StudioHarness::waitForPage(*other, "/books/xyz"));
    }

    static void launchWith(const std::string& link) {
        Subprocess launch({QUORLA_STUDIO_BINARY, link});
        ASSERT_EQ(launch.wait(), 0) << "the second launch hands the link over and exits";
        drainPending();
    }

    std::vector<std::string> shownPaths() {
        std::vector<std::string> paths;
        for (const auto& controller : studio.windows()) {
            const auto url = controller->webView().url();
            paths.push_back(url ? url->path() + (url->query() ? "?" + *url->query() : "") : "");
        }
        return paths;
    }

    StudioHarness studio;
    StudioWindowController* edit = nullptr;
    StudioWindowController* other = nullptr;
};

TEST_F(LinksFromOutside, ALinkToAShownBookRevealsItsWindow) {
    launchWith("quorla://books/abc?tab=notes");
    EXPECT_EQ(studio.windows().size(), 2u) << "no new window";
    EXPECT_TRUE(StudioHarness::waitForPage(*edit, "/books/abc?tab=notes"));
    EXPECT_EQ(shownPaths(), (std::vector<std::string>{"/books/abc?tab=notes", "/books/xyz"}));
}

TEST_F(LinksFromOutside, ALinkToAnotherBookOpensAWindow) {
    launchWith("quorla://books/abcd");
    ASSERT_EQ(studio.windows().size(), 3u);
    EXPECT_TRUE(StudioHarness::waitForPage(*studio.windows().back(), "/books/abcd"));
    EXPECT_EQ(shownPaths(),
              (std::vector<std::string>{"/books/abc/edit", "/books/xyz", "/books/abcd"}));
}

TEST_F(LinksFromOutside, TwoLinksOfOneNewBookTogetherEndInOneWindowOnTheSecond) {
    Subprocess launch({QUORLA_STUDIO_BINARY, "quorla://books/new", "quorla://books/new?tab=notes"});
    ASSERT_EQ(launch.wait(), 0);
    drainPending();
    ASSERT_EQ(studio.windows().size(), 3u) << "the second link is the first one's book";
    EXPECT_TRUE(StudioHarness::waitForPage(*studio.windows().back(), "/books/new?tab=notes"));
    bool asked = false;
    for (const auto& request : StudioHarness::requestsFor("/books/new")) {
        asked = asked || request.query == "tab=notes";
    }
    EXPECT_TRUE(asked) << "the site was asked for the second link's page";
}

TEST_F(LinksFromOutside, IgnoredLinksChangeNothing) {
    StudioHarness::site().clearRequests();
    for (const std::string& link : std::vector<std::string>{
             "quorla://signed-in?code=1&state=2", "quorla://api/books", "quorla:///books/abc",
             "quorla:books/abc", StudioHarness::siteUrl("/books/abc"), "mailto:writer@example.com",
             // Judged as the page they name, decoded: the API and the sign-in are not pages.
             "quorla://api%2Fbooks%2F1", "quorla://api%2Fauth%2Fgoogle?next=/books",
             "quorla://%61pi/books", "quorla://books%5C..%5Capi%5Cbooks"}) {
        SCOPED_TRACE(link);
        launchWith(link);
    }
    drainPending();
    EXPECT_EQ(shownPaths(), (std::vector<std::string>{"/books/abc/edit", "/books/xyz"}));
    EXPECT_TRUE(StudioHarness::requestsFor("/books/abc").empty());
    for (const auto& request : StudioHarness::site().requests()) {
        EXPECT_FALSE(request.path.starts_with("/api")) << request.path;
    }
}

// The desktop entry as built, installed for this test's private user, as a package or
// `cmake --install` would install it; the desktop's database is then brought up to date
// as a package's trigger does.
void installDesktopEntry() {
    const std::string applications = std::string(g_get_user_data_dir()) + "/applications";
    g_mkdir_with_parents(applications.c_str(), 0700);
    std::ifstream entry(QUORLA_DESKTOP_ENTRY);
    std::stringstream text;
    text << entry.rdbuf();
    ASSERT_FALSE(text.str().empty()) << QUORLA_DESKTOP_ENTRY;
    std::ofstream(applications + "/" + std::string(config::applicationId) + ".desktop")
        << text.str();
    Subprocess update({"update-desktop-database", applications});
    ASSERT_EQ(update.wait(), 0);
}

TEST_F(LinksFromOutside, TheDesktopsOpenersReachTheRunningApplication) {
    installDesktopEntry();
    // The entry starts the program by name, from the PATH, as an installed one is.
    const glib::GUniquePtr<char> binaryDirectory(g_path_get_dirname(QUORLA_STUDIO_BINARY));
    const std::map<std::string, std::string> environment = {
        {"PATH", std::string(binaryDirectory.get()) + ":" + g_getenv("PATH")}};
    struct Case {
        std::vector<std::string> command;
        const char* shows;
    };
    const Case cases[] = {
        // Any desktop, through the entry's Exec line.
        {{"xdg-open", "quorla://books/night-garden?from=xdg-open"},
         "/books/night-garden?from=xdg-open"},
        // GNOME's opener, which starts a D-Bus activatable application by name.
        {{"gio", "open", "quorla://books/paper-moons"}, "/books/paper-moons"},
    };
    size_t windows = studio.windows().size();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command.front());
        Subprocess opener(c.command, environment);
        ASSERT_EQ(opener.wait(), 0);
        ASSERT_TRUE(waitUntil([&] { return studio.windows().size() == windows + 1; }));
        ++windows;
        EXPECT_TRUE(StudioHarness::waitForPage(*studio.windows().back(), c.shows));
    }
}

}  // namespace
}  // namespace quorla::e2e
