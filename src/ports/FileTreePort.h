#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace quorla {

// The folders the studio keeps its data in, as a tree of files whose permissions can be
// narrowed. Nothing here follows a symbolic link.
class FileTreePort {
public:
    enum class Kind { none, folder, file, other };
    struct Entry {
        Kind kind = Kind::none;
        // The permission bits (07777).
        unsigned mode = 0;
    };

    virtual ~FileTreePort() = default;
    // What is at the path itself: a symbolic link, a socket or a device is `other`.
    virtual Entry look(const std::string& path) = 0;
    // The names in a folder, at most `most` of them; none when it cannot be read.
    virtual std::vector<std::string> names(const std::string& folder, std::size_t most) = 0;
    // Sets the permission bits of a file or folder; false when that could not be done.
    virtual bool setMode(const std::string& path, unsigned mode) = 0;
};

}  // namespace quorla
