#pragma once

#include <string>
#include <vector>

#include "ports/FileTreePort.h"

namespace quorla::gtk {

// The studio's folders on the local file system, looked at without following links.
class GtkFileTree final : public FileTreePort {
public:
    // Every folder the studio and its engine write under the user's XDG directories: data
    // (cookies, site storage), cache, configuration and state (the kept windows).
    static std::vector<std::string> studioFolders(const std::string& applicationId);

    Entry look(const std::string& path) override;
    std::vector<std::string> names(const std::string& folder, std::size_t most) override;
    bool setMode(const std::string& path, unsigned mode) override;
};

}  // namespace quorla::gtk
