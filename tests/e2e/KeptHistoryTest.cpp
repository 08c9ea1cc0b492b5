// Each kept window brings back its back/forward list. Each launch is a run of this test
// program of its own, as launches of the studio are; the disabled tests are those launches.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "MainLoop.h"
#include "StudioHarness.h"
#include "Subprocess.h"
#include "core/SessionFile.h"
#include "glib/GUniquePtr.h"

namespace quorla::e2e {
namespace {

constexpr const char* firstPath = "/books/abc";
constexpr const char* secondPath = "/books/night-garden?tab=notes";

std::optional<SavedSession> savedSession() {
    const glib::GUniquePtr<char> path(
        g_build_filename(g_get_user_state_dir(), "quorla-studio", "session.json", nullptr));
    std::ifstream file(path.get());
    std::stringstream text;
    text << file.rdbuf();
    return SessionFile::read(text.str(), Site(*Url::parse(StudioHarness::siteUrl("")))).session;
}

// Runs one of the launches below in a process of its own, on the site's port; its exit status.
int launch(const std::string& test, const std::string& port) {
    const glib::GUniquePtr<char> program(g_file_read_link("/proc/self/exe", nullptr));
    Subprocess run({program.get(), "--gtest_also_run_disabled_tests",
                    "--gtest_filter=KeptHistory.DISABLED_" + test},
                   {{StudioHarness::sitePortVariable, port}});
    return run.wait(120000).value_or(-1);
}

std::vector<std::string> backForwardPages(StudioWindowController& controller) {
    WebKitBackForwardList* list =
        webkit_web_view_get_back_forward_list(StudioHarness::webView(controller).view());
    std::vector<std::string> pages;
    for (int index = -1; index <= 1; ++index) {
        if (auto* item = webkit_back_forward_list_get_nth_item(list, index)) {
            pages.emplace_back(webkit_back_forward_list_item_get_uri(item));
        }
    }
    return pages;
}

TEST(KeptHistory, DISABLED_VisitTwoPagesAndQuit) {
    StudioHarness studio;
    studio.startWithoutWindows();
    auto& window = studio.openWindow(firstPath);
    ASSERT_TRUE(StudioHarness::waitForPage(window, firstPath));
    StudioHarness::evaluate(window, std::string("location.href = '") + secondPath + "'; 1");
    ASSERT_TRUE(StudioHarness::waitForPage(window, secondPath));
    studio.quit();
    const auto saved = savedSession();
    ASSERT_TRUE(saved && saved->windows.size() == 1u);
    EXPECT_FALSE(saved->windows[0].history.empty());
}

TEST(KeptHistory, DISABLED_GoBackToTheFirstPage) {
    StudioHarness studio;
    studio.launch();
    ASSERT_TRUE(waitUntil([&] { return studio.windows().size() == 1; }));
    StudioWindowController& window = *studio.windows().front();
    ASSERT_TRUE(StudioHarness::waitForPage(window, secondPath));
    // The kept page is the list's own, not a copy after it.
    EXPECT_EQ(backForwardPages(window),
              (std::vector<std::string>{StudioHarness::siteUrl(firstPath),
                                        StudioHarness::siteUrl(secondPath)}));
    StudioHarness::site().clearRequests();
    window.commands().perform(MenuCommand::goBack);
    ASSERT_TRUE(StudioHarness::waitForPage(window, firstPath));
    EXPECT_FALSE(StudioHarness::requestsFor("/books/abc").empty()) << "loaded from the site";
    window.commands().perform(MenuCommand::goForward);
    EXPECT_TRUE(StudioHarness::waitForPage(window, secondPath));
}

// A free port for the site that both launches show.
std::string sitePort() {
    const fixture::FixtureSite probe(0);
    return std::to_string(probe.port());
}

TEST(KeptHistory, BackAfterARestartGoesWhereItWentBefore) {
    const std::string port = sitePort();
    ASSERT_EQ(launch("VisitTwoPagesAndQuit", port), 0);
    ASSERT_EQ(launch("GoBackToTheFirstPage", port), 0);
}

}  // namespace
}  // namespace quorla::e2e
