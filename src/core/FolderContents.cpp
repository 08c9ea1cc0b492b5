/*
 * Turns the chosen paths into one flat list of files. Folders go through collect, which calls
 * itself for subfolders, and every level appends to the same list, so the limit counts across the
 * chosen paths together.
 */
#include "core/FolderContents.h"

#include <algorithm>
#include <filesystem>

namespace quorla::FolderContents {
namespace {

namespace fs = std::filesystem;

void collect(const fs::path& folder, std::size_t limit, std::vector<std::string>& out) {
    std::error_code error;
    std::vector<fs::directory_entry> entries;
    // A folder that cannot be read ends the loop through error instead of throwing; entries read
    // before the failure are kept.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        entries.push_back(*it);
    }
    // Directory order is unspecified, so sorting makes the result, and what the limit cuts off,
    // repeatable.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.path().filename() < b.path().filename();
    });
    for (const auto& entry : entries) {
        if (out.size() >= limit) {
            return;
        }
        std::error_code statusError;
        const fs::file_status status = entry.symlink_status(statusError);
        if (statusError) {
            continue;
        }
        if (fs::is_directory(status)) {
            collect(entry.path(), limit, out);
        } else if (fs::is_regular_file(status)) {
            out.push_back(entry.path().string());
        }
    }
}

}  // namespace

std::vector<std::string> files(const std::vector<std::string>& chosen, std::size_t limit) {
    std::vector<std::string> out;
    for (const auto& path : chosen) {
        std::error_code error;
        // A chosen link to a folder does not count as a folder here and is returned as the link's
        // own path.
        if (fs::is_directory(fs::symlink_status(path, error))) {
            collect(path, limit, out);
        } else if (out.size() < limit) {
            out.push_back(path);
        }
    }
    return out;
}

}  // namespace quorla::FolderContents
