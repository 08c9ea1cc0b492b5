// What the studio and its engine keep on disk is the user's alone, under a umask that would
// let every local user read it; a download is the user's own and keeps their umask.
#include <fcntl.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "FileChooserPortal.h"
#include "MainLoop.h"
#include "StudioHarness.h"
#include "Subprocess.h"
#include "config/StudioConfig.h"
#include "glib/GUniquePtr.h"
#include "gtk/GtkFileModes.h"
#include "gtk/GtkFileTree.h"

namespace quorla::e2e {
namespace {

// The umask most users run with: new files readable by everyone.
constexpr mode_t openUmask = 022;

std::vector<std::string> studioFolders() {
    return gtk::GtkFileTree::studioFolders(std::string(config::applicationId));
}

struct Found {
    std::size_t files = 0;
    // "<mode> <path>" of everything another user could read.
    std::vector<std::string> open;
};

// Everything under the folder, without following links, bounded.
void collect(const std::string& path, int depth, Found& found) {
    GStatBuf status;
    if (depth > 32 || found.files > 100000 || g_lstat(path.c_str(), &status) != 0) {
        return;
    }
    const unsigned mode = status.st_mode & 07777;
    const bool folder = S_ISDIR(status.st_mode);
    if (S_ISREG(status.st_mode)) {
        ++found.files;
    }
    if ((folder && mode != 0700) || (S_ISREG(status.st_mode) && mode != 0600)) {
        std::ostringstream line;
        line << std::oct << mode << " " << path;
        found.open.push_back(line.str());
    }
    if (!folder) {
        return;
    }
    if (GDir* dir = g_dir_open(path.c_str(), 0, nullptr)) {
        while (const char* name = g_dir_read_name(dir)) {
            collect(path + "/" + name, depth + 1, found);
        }
        g_dir_close(dir);
    }
}

Found studioFiles() {
    Found found;
    for (const std::string& folder : studioFolders()) {
        if (g_file_test(folder.c_str(), G_FILE_TEST_EXISTS)) {
            collect(folder, 0, found);
        }
    }
    return found;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line + "\n";
    }
    return text;
}

// The permission bits as `ls` and `chmod` write them ("644"); "none" without a file.
std::string modeOf(const std::string& path) {
    GStatBuf status;
    if (g_lstat(path.c_str(), &status) != 0) {
        return "none";
    }
    std::ostringstream text;
    text << std::oct << (status.st_mode & 07777);
    return text.str();
}

// Pages of the site report their load event.
bool beaconFor(const std::string& pagePath) {
    const glib::GUniquePtr<char> escaped(g_uri_escape_string(pagePath.c_str(), nullptr, TRUE));
    const std::string query = std::string("path=") + escaped.get();
    for (const auto& request : StudioHarness::requestsFor("/beacon/loaded")) {
        if (request.query == query) {
            return true;
        }
    }
    return false;
}

// The application in this process, made private as its main() makes it: the engine stores a
// cookie, site storage and its cache, and the user saves a download.
TEST(PrivateFiles, TheEnginesDataIsTheUsersAloneAndADownloadKeepsTheirUmask) {
    umask(openUmask);
    gtk::GtkFileModes::keepPrivate();
    FileChooserPortal choosers;
    FileChooserPortal::useForFileChoosers();
    ASSERT_TRUE(choosers.waitUntilOwned());
    // Finished downloads are handed to it, as the application for their type.
    StudioHarness::installRecordingBrowser();
    StudioHarness studio;
    studio.startWithoutWindows();
    // The site remembers its visitor in a cookie kept for a year.
    auto& books = studio.openWindow("/books");
    ASSERT_TRUE(StudioHarness::waitForPage(books, "/books"));
    auto& page = studio.openWindow("/books/dialogs");
    ASSERT_TRUE(StudioHarness::waitForPage(page, "/books/dialogs"));
    EXPECT_EQ(StudioHarness::evaluate(page, "localStorage.setItem('draft', 'Chapter one'); 'kept'"),
              "kept");

    // The user's own folder, made under their umask.
    const std::string folder = std::string(g_get_home_dir()) + "/Books";
    g_mkdir_with_parents(folder.c_str(), 0777);
    const std::string target = folder + "/manuscript.pdf";
    StudioHarness::click(page, "download-link");
    const auto request = choosers.waitForRequest();
    ASSERT_TRUE(request);
    choosers.answer(*request, std::vector{target});
    ASSERT_TRUE(waitUntil([&] {
        const auto rows = StudioHarness::window(page).downloadsButton().shown();
        return rows.size() == 1 && rows[0].status == "Finished";
    }));
    EXPECT_EQ(modeOf(target), "644") << "the user's file, as their umask of 022 makes it";

    studio.quit();
    const Found found = studioFiles();
    EXPECT_GE(found.files, 3u) << "the engine wrote its cookies, storage and cache";
    EXPECT_TRUE(found.open.empty()) << joined(found.open);
}

// The real binary over folders an earlier version left open: they are closed before the
// engine starts, which then writes only private files, and the log says so once.
TEST(PrivateFiles, ALaunchClosesWhatAnEarlierVersionLeftOpenAndSaysSo) {
    umask(openUmask);
    for (const std::string& folder : studioFolders()) {
        g_mkdir_with_parents((folder + "/webkit").c_str(), 0755);
        std::ofstream(folder + "/webkit/earlier.sqlite") << "left by an earlier version";
        ASSERT_EQ(modeOf(folder + "/webkit/earlier.sqlite"), "644");
    }
    const std::string log = std::string(g_get_home_dir()) + "/studio.log";
    const auto launch = [&] {
        Subprocess studio({"/bin/sh", "-c", "exec \"$0\" --url \"$1\" 2>\"$2\"",
                           QUORLA_STUDIO_BINARY, StudioHarness::siteUrl(""), log});
        EXPECT_TRUE(waitUntil([] { return beaconFor("/books"); })) << "no page loaded";
        studio.terminate();
        EXPECT_EQ(studio.wait(), 0);
        std::ifstream file(log);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    };

    const std::string first = launch();
    EXPECT_NE(first.find("private to you"), std::string::npos) << first;
    for (const std::string& folder : studioFolders()) {
        EXPECT_NE(first.find(folder), std::string::npos) << folder << " named in: " << first;
    }
    const Found found = studioFiles();
    EXPECT_TRUE(found.open.empty()) << joined(found.open);

    StudioHarness::site().clearRequests();
    const std::string second = launch();
    EXPECT_EQ(second.find("private to you"), std::string::npos) << "once: " << second;
}

}  // namespace
}  // namespace quorla::e2e
