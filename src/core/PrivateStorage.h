#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "ports/FileTreePort.h"

namespace quorla {

// What the studio keeps on disk (its cookies, caches, site storage and kept windows) is the
// user's alone. New files are made so from the start; this narrows what an earlier version
// left readable by others, once: a folder that is already the user's alone is not walked, as
// nothing under it can be reached by anyone else, and each top folder is narrowed last, so a
// launch stopped halfway walks it again.
class PrivateStorage {
public:
    // The permission bits of the group and of others.
    static constexpr unsigned othersBits = 077;

    // A walk is bounded however the folders were filled.
    struct Limits {
        std::size_t depth = 32;
        std::size_t entries = 200000;
    };

    struct Outcome {
        // The top folders that were open to others and now are not.
        std::vector<std::string> madePrivate;
        // Files and folders, those top folders included, whose mode was narrowed.
        std::size_t narrowed = 0;
        // Those whose mode could not be changed.
        std::size_t failed = 0;
        // A limit was reached: what lies beyond it keeps its mode, out of others' reach
        // under its private top folder.
        bool cutShort = false;
    };

    // Narrows each existing top folder and everything in it to the user's alone.
    static Outcome narrow(FileTreePort& tree, const std::vector<std::string>& topFolders);
    static Outcome narrow(FileTreePort& tree, const std::vector<std::string>& topFolders,
                          Limits limits);
    // The line the log gets about it, none when nothing was open.
    static std::optional<std::string> logLine(const Outcome& outcome);
    // The mode a new file of the user's own gets under their umask: a finished download is
    // theirs to share, not the studio's.
    static unsigned usersFileMode(unsigned usersMask) { return 0666 & ~usersMask; }
};

}  // namespace quorla
