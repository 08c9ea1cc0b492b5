/*
 * Checks how a list of paths is expanded into files, against a small tree on the real disk. SetUp
 * builds the tree under the temporary directory, under() turns names relative to it into full
 * paths, and TearDown removes it.
 */
#include "core/FolderContents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace quorla {
namespace {

namespace fs = std::filesystem;

class FolderContentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so tests of this fixture do not share a tree.
        root = fs::temp_directory_path() /
               ("folder-contents-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left behind.
        fs::remove_all(root);
        fs::create_directories(root / "book" / "drafts" / "old");
        fs::create_directories(root / "book" / "empty");
        // b.md is created before a.md, so creation order alone would not give the expected result.
        for (const char* file : {"book/b.md", "book/a.md", "book/drafts/notes.md",
                                 "book/drafts/old/first.md", "outside.md"}) {
            std::ofstream(root / file) << "text";
        }
    }
    // remove_all deletes a link itself and does not follow it, so the loop made in one of the
    // tests does no harm here.
    void TearDown() override { fs::remove_all(root); }

    std::vector<std::string> under(std::vector<std::string> names) const {
        for (auto& name : names) {
            name = (root / name).string();
        }
        return names;
    }

    fs::path root;
};

// The folder named empty adds nothing to the result.
TEST_F(FolderContentsTest, AFolderGivesItsFilesDepthFirstInNameOrder) {
    EXPECT_EQ(
        FolderContents::files({(root / "book").string()}),
        under({"book/a.md", "book/b.md", "book/drafts/notes.md", "book/drafts/old/first.md"}));
}

TEST_F(FolderContentsTest, FilesAndMissingPathsPassThrough) {
    const std::string missing = (root / "gone").string();
    EXPECT_EQ(FolderContents::files({(root / "outside.md").string(), missing}),
              (std::vector<std::string>{(root / "outside.md").string(), missing}));
}

TEST_F(FolderContentsTest, LinksAreNotFollowedSoALoopEnds) {
    // Points back to a folder above itself, so following it would have no end.
    fs::create_directory_symlink(root / "book", root / "book" / "drafts" / "loop");
    fs::create_symlink(root / "outside.md", root / "book" / "link.md");
    EXPECT_EQ(
        FolderContents::files({(root / "book").string()}),
        under({"book/a.md", "book/b.md", "book/drafts/notes.md", "book/drafts/old/first.md"}));
}

// The limit covers the whole call: book holds four files, two are taken, and outside.md is not
// reached.
TEST_F(FolderContentsTest, StopsAtTheLimit) {
    EXPECT_EQ(FolderContents::files({(root / "book").string(), (root / "outside.md").string()}, 2),
              under({"book/a.md", "book/b.md"}));
}

}  // namespace
}  // namespace quorla
