/*
 * Runs the file tree against a real temporary folder holding a file, a folder, a symbolic link and
 * a named pipe. The fixture creates the entries before the test and removes them afterwards.
 * Permission changes are confirmed through modeOf, which asks the system directly instead of
 * relying on the tree's own answer.
 */
#include "gtk/GtkFileTree.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "glib/GUniquePtr.h"

namespace quorla::gtk {
namespace {

class GtkFileTreeTest : public testing::Test {
protected:
    GtkFileTreeTest() : folder_(g_dir_make_tmp("file-tree-XXXXXX", nullptr)) {
        std::ofstream(in("secret")) << "cookies";
        g_chmod(in("secret").c_str(), 0600);
        g_mkdir(in("sub").c_str(), 0755);
        EXPECT_EQ(symlink(in("secret").c_str(), in("link").c_str()), 0);
        EXPECT_EQ(mkfifo(in("pipe").c_str(), 0644), 0);
    }
    ~GtkFileTreeTest() override {
        for (const char* name : {"secret", "link", "pipe", "sub"}) {
            g_remove(in(name).c_str());
        }
        g_rmdir(folder_.get());
    }
    std::string in(const std::string& name) const {
        return std::string(folder_.get()) + "/" + name;
    }
    unsigned modeOf(const std::string& name) const {
        // lstat describes a link itself, not its target, and the mask drops the file type bits:
        // 0100600 becomes 0600. A failed lookup gives 0.
        GStatBuf status;
        return g_lstat(in(name).c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
    }

    glib::GUniquePtr<char> folder_;
    GtkFileTree tree;
};

TEST_F(GtkFileTreeTest, ALinkIsNeitherFollowedNorChangedAndAPipeHoldsNothingUp) {
    const struct {
        const char* name;
        FileTreePort::Kind kind;
    } cases[] = {
        {"secret", FileTreePort::Kind::file},  {"sub", FileTreePort::Kind::folder},
        {"link", FileTreePort::Kind::other},   {"pipe", FileTreePort::Kind::other},
        {"nothing", FileTreePort::Kind::none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Opening a pipe for reading normally waits for a writer, and there is none here, so a
        // look that did so would hang the test.
        EXPECT_EQ(tree.look(in(c.name)).kind, c.kind);
    }
    EXPECT_EQ(tree.look(in("sub")).mode, 0755u);

    // Given a link in a file's place, the file it points to is left as it was.
    EXPECT_FALSE(tree.setMode(in("link"), 0644));
    EXPECT_EQ(modeOf("secret"), 0600u);
    EXPECT_FALSE(tree.setMode(in("pipe"), 0600)) << "neither a file nor a folder";
    EXPECT_TRUE(tree.setMode(in("sub"), 0700));
    EXPECT_EQ(modeOf("sub"), 0700u);

    // Directory entries come in no fixed order, hence the sort. The limit of 10 lets all four
    // names through, while 2 cuts the list short.
    auto names = tree.names(folder_.get(), 10);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"link", "pipe", "secret", "sub"}));
    EXPECT_EQ(tree.names(folder_.get(), 2).size(), 2u);
}

}  // namespace
}  // namespace quorla::gtk
