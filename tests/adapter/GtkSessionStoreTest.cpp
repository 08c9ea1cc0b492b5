/*
 * Runs a GtkSessionStore against real files in a temporary folder made anew for every test,
 * checking what a write leaves on disk, what a read reports and where a file set aside ends up.
 * Interrupted and failed writes are provoked through the kernel: a forked child lowers its own
 * file size limit and writes, and the parent then reads the same path. A read's result is checked
 * through its text, its problem and its too-large mark, which together tell a missing file, an
 * oversized one and an unreadable one apart.
 */
#include "gtk/GtkSessionStore.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "glib/GUniquePtr.h"

namespace quorla::gtk {
namespace {

class GtkSessionStoreTest : public testing::Test {
protected:
    static constexpr std::size_t largest = 1024;

    GtkSessionStoreTest() : folder_(g_dir_make_tmp("session-store-XXXXXX", nullptr)) {}
    ~GtkSessionStoreTest() override {
        // A folder can only be removed once it is empty, so "state" follows the files in it and
        // the temporary folder goes last. Names a test never made just fail to be removed, and
        // that is ignored.
        for (const char* name : {"state/session.json", "state/session.json.new", "pipe",
                                 "state/session.json.bad", "state", "file"}) {
            g_remove(in(name).c_str());
        }
        g_rmdir(folder_.get());
    }
    std::string in(const std::string& name) const {
        return std::string(folder_.get()) + "/" + name;
    }

    // Must stay declared above the store: members are initialised in order, and the store's
    // initialiser calls in(), which reads this folder.
    glib::GUniquePtr<char> folder_;
    GtkSessionStore store{in("state/session.json")};
};

TEST_F(GtkSessionStoreTest, WritesReadsAndSetsAside) {
    EXPECT_FALSE(store.read(largest).text) << "no file yet";
    EXPECT_TRUE(store.read(largest).problem.empty());

    // Nothing has made the "state" folder yet, so this first write has to create it as well.
    ASSERT_EQ(store.write("{\"version\": 1}"), std::nullopt);
    EXPECT_EQ(store.read(largest).text, "{\"version\": 1}");
    GStatBuf status;
    ASSERT_EQ(g_stat(in("state/session.json").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u) << "the pages a writer had open are theirs alone";
    EXPECT_FALSE(g_file_test(in("state/session.json.new").c_str(), G_FILE_TEST_EXISTS));

    EXPECT_EQ(store.setAside(), in("state/session.json.bad"));
    EXPECT_FALSE(store.read(largest).text);
    EXPECT_TRUE(g_file_test(in("state/session.json.bad").c_str(), G_FILE_TEST_EXISTS));
}

// A child process writes a file larger than it may: the kernel kills it in the middle of
// the write, as a crash or a kill would.
TEST_F(GtkSessionStoreTest, AWriteKilledHalfwayLeavesTheOldFile) {
    ASSERT_EQ(store.write("old"), std::nullopt);
    const std::string large(256 * 1024, 'x');
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit limit{4096, 4096};
        // Set after the fork, so the limit binds the child alone. The text is 64 times the 4096
        // bytes allowed, so the write is bound to cross it.
        setrlimit(RLIMIT_FSIZE, &limit);
        store.write(large);
        // Reached only if the signal never came. Leaving with _exit skips the fixture's
        // destructor, which would delete the folder the parent is still using.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child was to die mid-write";
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    EXPECT_EQ(store.read(largest).text, "old");

    ASSERT_EQ(store.write("new"), std::nullopt) << "the half-written file is no obstacle";
    EXPECT_EQ(store.read(largest).text, "new");
    EXPECT_FALSE(g_file_test(in("state/session.json.new").c_str(), G_FILE_TEST_EXISTS));
}

TEST_F(GtkSessionStoreTest, AFailedWriteSaysWhyAndKeepsTheOldFile) {
    ASSERT_EQ(store.write("old"), std::nullopt);
    // A full disk, as a file size limit shows it when its signal is ignored.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // With the signal ignored, the write call itself fails with EFBIG and the child lives on
        // to report it.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        const auto problem = store.write(std::string(64 * 1024, 'x'));
        // A failed expectation in the child would not reach the parent's results, so the verdict
        // travels as the exit status: 0 when the problem names the cause, 1 otherwise.
        _exit(problem && problem->find("too large") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "EFBIG was not reported";
    EXPECT_EQ(store.read(largest).text, "old");
    EXPECT_FALSE(g_file_test(in("state/session.json.new").c_str(), G_FILE_TEST_EXISTS));

    // A directory that cannot be made.
    std::ofstream(in("file")) << "x";
    // A plain file stands where a parent folder is needed, so "file/state" cannot be created.
    GtkSessionStore blocked(in("file/state/session.json"));
    const auto problem = blocked.write("{}");
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("file/state"), std::string::npos) << *problem;
}

TEST_F(GtkSessionStoreTest, ReadsNoMoreThanTheLimitAndWaitsOnNothing) {
    ASSERT_EQ(store.write(std::string(largest, 'x')), std::nullopt);
    EXPECT_EQ(store.read(largest).text, std::string(largest, 'x')) << "the limit itself is allowed";
    // The limit belongs to reading only: 1025 bytes are written without complaint, then reported
    // as too large rather than as a problem.
    ASSERT_EQ(store.write(std::string(largest + 1, 'x')), std::nullopt);
    const auto large = store.read(largest);
    EXPECT_TRUE(large.tooLarge);
    EXPECT_FALSE(large.text);
    EXPECT_TRUE(large.problem.empty());

    // A pipe at the file's name would hold up a plain read until someone writes to it.
    ASSERT_EQ(mkfifo(in("pipe").c_str(), 0600), 0);
    GtkSessionStore pipe(in("pipe"));
    const auto reading = pipe.read(largest);
    EXPECT_FALSE(reading.text);
    EXPECT_FALSE(reading.problem.empty());
}

}  // namespace
}  // namespace quorla::gtk
