/*
 * Takes group and other permissions away from folder trees and words the result for the log.
 * narrow() picks the top folders that are open to others, lets Walk::under() go through what each
 * contains, and closes the top folder itself afterwards. One Walk serves all top folders, so its
 * entry limit is shared between them, and its results gather in a single Outcome. logLine() then
 * builds its text from that Outcome alone.
 */
#include "core/PrivateStorage.h"

#include <utility>

namespace quorla {
namespace {

struct Walk {
    FileTreePort& tree;
    PrivateStorage::Limits limits;
    PrivateStorage::Outcome& outcome;
    std::size_t seen = 0;

    void close(const std::string& path, unsigned mode) {
        // A mode of 0644 has 044 in common with 077 and becomes 0600, and 0755 becomes 0700; 0600
        // has nothing in common and is left without a call or a count.
        if ((mode & PrivateStorage::othersBits) == 0) {
            return;
        }
        if (tree.setMode(path, mode & ~PrivateStorage::othersBits)) {
            ++outcome.narrowed;
        } else {
            ++outcome.failed;
        }
    }

    // Depth first, with a stack of its own: no recursion however deep the folders go.
    void under(const std::string& top) {
        std::vector<std::pair<std::string, std::size_t>> folders{{top, 0}};
        while (!folders.empty()) {
            // Moved out into values of its own, since pop_back() destroys the element and later
            // pushes may move the stack's storage.
            auto [folder, depth] = std::move(folders.back());
            folders.pop_back();
            // A folder still on the stack when the entries are used up goes unlisted, so the walk
            // counts as cut short even if that folder is empty.
            if (seen >= limits.entries) {
                outcome.cutShort = true;
                return;
            }
            // One more than is left tells that the folder holds more than may be looked at.
            const auto names = tree.names(folder, limits.entries - seen + 1);
            for (const std::string& name : names) {
                // With a limit of 10 and 7 seen, up to 4 names are requested: three are handled
                // and a fourth ends the walk here. If there are just three, the loop ends
                // normally.
                if (seen == limits.entries) {
                    outcome.cutShort = true;
                    return;
                }
                ++seen;
                const std::string path = folder + "/" + name;
                const FileTreePort::Entry entry = tree.look(path);
                if (entry.kind == FileTreePort::Kind::file) {
                    close(path, entry.mode);
                } else if (entry.kind == FileTreePort::Kind::folder) {
                    close(path, entry.mode);
                    // The top folder has depth 0, so with a limit of 32 folders down to depth 31
                    // are listed. One found inside those is itself closed, but its contents are
                    // not visited.
                    if (depth + 1 < limits.depth) {
                        folders.emplace_back(path, depth + 1);
                    } else {
                        outcome.cutShort = true;
                    }
                }
                // Anything else, a symbolic link above all, is neither followed nor changed.
            }
        }
    }
};

}  // namespace

PrivateStorage::Outcome PrivateStorage::narrow(FileTreePort& tree,
                                               const std::vector<std::string>& topFolders) {
    return narrow(tree, topFolders, Limits{});
}

PrivateStorage::Outcome PrivateStorage::narrow(FileTreePort& tree,
                                               const std::vector<std::string>& topFolders,
                                               Limits limits) {
    Outcome outcome;
    Walk walk{tree, limits, outcome};
    for (const std::string& top : topFolders) {
        const FileTreePort::Entry entry = tree.look(top);
        if (entry.kind != FileTreePort::Kind::folder || (entry.mode & othersBits) == 0) {
            continue;
        }
        walk.under(top);
        // Last, and even when a limit cut the walk short: closed, it keeps out what was
        // not reached.
        const std::size_t failedBefore = outcome.failed;
        walk.close(top, entry.mode);
        // close() returns nothing, so the failure count tells whether this one call worked.
        // Comparing with the count before it keeps failures deeper in the tree from being taken
        // for the top folder's.
        if (outcome.failed == failedBefore) {
            outcome.madePrivate.push_back(top);
        }
    }
    return outcome;
}

std::optional<std::string> PrivateStorage::logLine(const Outcome& outcome) {
    // Each top folder that was walked ends up either in madePrivate or in failed, so both being
    // empty means that none was open to others.
    if (outcome.madePrivate.empty() && outcome.failed == 0) {
        return std::nullopt;
    }
    std::string line;
    if (!outcome.madePrivate.empty()) {
        line = "Made " + std::to_string(outcome.narrowed) +
               " file(s) and folder(s) of the studio's that other users could read private to "
               "you: ";
        for (std::size_t i = 0; i < outcome.madePrivate.size(); ++i) {
            line += (i == 0 ? "" : ", ") + outcome.madePrivate[i];
        }
        line += outcome.cutShort ? ". There were too many to go through; the rest is out of "
                                   "their reach in its private folder."
                                 : ".";
    }
    if (outcome.failed > 0) {
        // The space is added only after a first sentence; when no top folder was made private,
        // this one starts the line.
        line += (line.empty() ? "" : " ") + std::to_string(outcome.failed) +
                " file(s) or folder(s) of the studio's could not be made private to you and "
                "are still open to other users.";
    }
    return line;
}

}  // namespace quorla
