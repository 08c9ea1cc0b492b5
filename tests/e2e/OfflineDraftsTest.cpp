// The site keeps drafts in the origin private file system, which outlives the run that wrote
// them. Each launch is a run of this test program of its own, as launches of the studio are:
// they share the test's data directory and a site on one port (so one origin); the disabled
// tests are those launches, started by the test below.
#include <gtest/gtest.h>

#include "MainLoop.h"
#include "StudioHarness.h"
#include "Subprocess.h"
#include "glib/GUniquePtr.h"

namespace quorla::e2e {
namespace {

constexpr const char* draftPath = "/books/abc";

std::string sitePort() {
    const fixture::FixtureSite probe(0);
    return std::to_string(probe.port());
}

int launch(const std::string& test, const std::string& port) {
    const glib::GUniquePtr<char> program(g_file_read_link("/proc/self/exe", nullptr));
    Subprocess run({program.get(), "--gtest_also_run_disabled_tests",
                    "--gtest_filter=OfflineDrafts.DISABLED_" + test},
                   {{StudioHarness::sitePortVariable, port}});
    return run.wait(120000).value_or(-1);
}

// Runs the page's promise and gives what it resolved to as text, or "error: " and why.
std::string settle(StudioWindowController& page, const std::string& promise) {
    StudioHarness::evaluate(page, "window.__settled = undefined; (" + promise +
                                      ").then(v => { window.__settled = String(v); },"
                                      " e => { window.__settled = 'error: ' + e; }); 0");
    std::string result;
    waitUntil([&] {
        result = StudioHarness::evaluate(page,
                                         "window.__settled === undefined ? '' : "
                                         "window.__settled");
        return !result.empty();
    });
    return result;
}

StudioWindowController& openDraftPage(StudioHarness& studio) {
    studio.startWithoutWindows();
    auto& page = studio.openWindow(draftPath);
    EXPECT_TRUE(StudioHarness::waitForPage(page, draftPath));
    return page;
}

constexpr const char* writeDraft = R"((async () => {
    const root = await navigator.storage.getDirectory();
    const handle = await root.getFileHandle('chapter-1.txt', {create: true});
    const writable = await handle.createWritable();
    await writable.write('It was a dark and stormy night.');
    await writable.close();
    return (await handle.getFile()).text();
})())";

constexpr const char* readDraft = R"((async () => {
    const root = await navigator.storage.getDirectory();
    const handle = await root.getFileHandle('chapter-1.txt');
    return (await handle.getFile()).text();
})())";

TEST(OfflineDrafts, DISABLED_WriteADraftAndQuit) {
    StudioHarness studio;
    auto& page = openDraftPage(studio);
    // No draft from an earlier run: what the next launch reads was written here.
    EXPECT_EQ(settle(page, readDraft), "error: NotFoundError: The object can not be found here.");
    EXPECT_EQ(settle(page, writeDraft), "It was a dark and stormy night.");
    const std::string quota = settle(page, "navigator.storage.estimate().then(e => e.quota)");
    EXPECT_EQ(quota, "1048576000") << "the engine's quota of an origin, as the README says";
    EXPECT_NE(settle(page, "navigator.storage.estimate().then(e => e.usage)"), "0");
    // It resolves (the engine's answer, false on 2.50, is the README's to tell).
    EXPECT_EQ(settle(page, "navigator.storage.persist().then(p => typeof p)"), "boolean");
    studio.quit();
}

TEST(OfflineDrafts, DISABLED_FindTheDraft) {
    StudioHarness studio;
    auto& page = openDraftPage(studio);
    EXPECT_EQ(settle(page, readDraft), "It was a dark and stormy night.");
    studio.quit();
}

TEST(OfflineDrafts, ADraftWrittenInOneRunIsThereInTheNext) {
    const std::string port = sitePort();
    ASSERT_EQ(launch("WriteADraftAndQuit", port), 0);
    ASSERT_EQ(launch("FindTheDraft", port), 0);
}

}  // namespace
}  // namespace quorla::e2e
