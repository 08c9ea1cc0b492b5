/*
 * Checks the walk that takes other users' access away from folders that were left open, on a fake
 * tree that records what was listed and changed. An open top folder is walked and narrowed itself
 * only at the end, while a private one is skipped whole. The top folder's mode therefore marks a
 * finished walk, and an interrupted one is repeated. Limits on depth and number bound the walk,
 * and logLine turns the outcome into one message or none.
 */
#include "core/PrivateStorage.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "FakeFileTree.h"

namespace quorla {
namespace {

using Kind = FileTreePort::Kind;

class PrivateStorageTest : public testing::Test {
protected:
    // As an earlier version left its data under a umask of 022.
    void leftOpen() {
        tree.add("/data", Kind::folder, 0755);
        tree.add("/data/cookies.sqlite", Kind::file, 0644);
        tree.add("/data/storage", Kind::folder, 0755);
        tree.add("/data/storage/salt", Kind::file, 0600);
        tree.add("/data/storage/helper", Kind::file, 0755);
        // The leading 2 is the set-group-ID bit. Narrowing clears only the group and other bits,
        // so 02775 becomes 02700.
        tree.add("/data/storage/shared", Kind::folder, 02775);
    }

    fake::FakeFileTree tree;
};

TEST_F(PrivateStorageTest, WhatWasLeftOpenIsNarrowedAndTheTopFolderLast) {
    leftOpen();
    // The missing folder must add nothing to the outcome or to the message.
    const auto outcome = PrivateStorage::narrow(tree, {"/data", "/missing"});

    const struct {
        const char* path;
        unsigned mode;
    } expected[] = {
        {"/data", 0700},
        {"/data/cookies.sqlite", 0600},
        {"/data/storage", 0700},
        {"/data/storage/salt", 0600},
        {"/data/storage/helper", 0700},
        {"/data/storage/shared", 02700},
    };
    for (const auto& c : expected) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(tree.modeOf(c.path), c.mode) << "the user's own bits are kept";
    }
    EXPECT_EQ(std::count(tree.changed.begin(), tree.changed.end(), "/data/storage/salt"), 0)
        << "already private: left alone";
    ASSERT_FALSE(tree.changed.empty());
    EXPECT_EQ(tree.changed.back(), "/data") << "a launch stopped halfway walks it again";
    // Six entries less the salt file, which was 0600 already.
    EXPECT_EQ(outcome.narrowed, 5u);
    EXPECT_EQ(outcome.madePrivate, std::vector<std::string>{"/data"});
    EXPECT_FALSE(outcome.cutShort);
    EXPECT_EQ(PrivateStorage::logLine(outcome),
              "Made 5 file(s) and folder(s) of the studio's that other users could read private "
              "to you: /data.");
}

TEST_F(PrivateStorageTest, OnlyAnOpenTopFolderIsWalkedSoTheSecondLaunchDoesNothing) {
    leftOpen();
    PrivateStorage::narrow(tree, {"/data"});
    // Emptied so that both lists record the second call alone.
    tree.changed.clear();
    tree.listed.clear();
    // Something open under a private folder is out of others' reach, and not looked for.
    tree.add("/data/late.sqlite", Kind::file, 0644);
    // A top path that is a link or a plain file is not walked either, however open its mode.
    tree.add("/link", Kind::other, 0777);
    tree.add("/file", Kind::file, 0644);

    const auto again = PrivateStorage::narrow(tree, {"/data", "/missing", "/link", "/file"});
    EXPECT_TRUE(tree.listed.empty());
    EXPECT_TRUE(tree.changed.empty());
    EXPECT_EQ(PrivateStorage::logLine(again), std::nullopt) << "nothing to say";
}

TEST_F(PrivateStorageTest, LinksAndSpecialFilesAreNeitherFollowedNorChanged) {
    tree.add("/data", Kind::folder, 0755);
    tree.add("/data/elsewhere", Kind::other, 0777);  // a symbolic link to a folder
    // Listing the link would lead to this file, and following it would then show in both lists.
    tree.add("/data/elsewhere/secret", Kind::file, 0644);
    tree.add("/data/socket", Kind::other, 0755);

    PrivateStorage::narrow(tree, {"/data"});
    EXPECT_EQ(tree.changed, std::vector<std::string>{"/data"});
    EXPECT_EQ(tree.listed, std::vector<std::string>{"/data"});
}

TEST_F(PrivateStorageTest, AWalkStopsAtItsLimitsAndStillClosesTheTopFolder) {
    tree.add("/data", Kind::folder, 0755);
    std::string path = "/data";
    // Each folder below /data holds a file, and all but the last another folder: with /data, 13
    // entries. Depth 3 reaches /data/d, then a folder and a file on each of two more levels, which
    // makes 6 with /data. A limit of 4 entries gives 5, as the top folder is narrowed on top of
    // them.
    for (int level = 0; level < 6; ++level) {
        path += "/d";
        tree.add(path, Kind::folder, 0755);
        tree.add(path + "/f", Kind::file, 0644);
    }
    const struct {
        const char* what;
        PrivateStorage::Limits limits;
        bool cutShort;
        std::size_t narrowed;
    } cases[] = {
        {"within both", {10, 100}, false, 13},
        {"too deep", {3, 100}, true, 6},
        {"too many", {10, 4}, true, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy for each case, since narrowing changes the tree.
        fake::FakeFileTree copy = tree;
        const auto outcome = PrivateStorage::narrow(copy, {"/data"}, c.limits);
        EXPECT_EQ(outcome.cutShort, c.cutShort);
        EXPECT_EQ(outcome.narrowed, c.narrowed);
        EXPECT_EQ(copy.modeOf("/data"), 0700u);
        EXPECT_EQ(
            PrivateStorage::logLine(outcome)->find("too many to go through") != std::string::npos,
            c.cutShort);
    }
}

TEST_F(PrivateStorageTest, WhatCannotBeNarrowedIsCountedAndTold) {
    leftOpen();
    // One stuck path is inside and one is the top folder itself: both count as failures.
    tree.stuck = {"/data/cookies.sqlite", "/data"};
    const auto outcome = PrivateStorage::narrow(tree, {"/data"});
    EXPECT_EQ(outcome.failed, 2u);
    EXPECT_TRUE(outcome.madePrivate.empty()) << "still open, so walked again next launch";
    EXPECT_EQ(PrivateStorage::logLine(outcome),
              "2 file(s) or folder(s) of the studio's could not be made private to you and are "
              "still open to other users.");
}

TEST(PrivateStorage, ADownloadGetsTheModeTheUsersOwnUmaskGives) {
    const struct {
        unsigned mask;
        unsigned mode;
    } cases[] = {{022, 0644}, {002, 0664}, {077, 0600}, {0, 0666}, {0777, 0}};
    // The mode is 0666 without the bits of the mask: 002 gives 0664, and 0777 leaves nothing.
    for (const auto& c : cases) {
        EXPECT_EQ(PrivateStorage::usersFileMode(c.mask), c.mode) << std::oct << c.mask;
    }
}

}  // namespace
}  // namespace quorla
