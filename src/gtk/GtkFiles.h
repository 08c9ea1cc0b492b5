#pragma once

#include "ports/FilePort.h"

namespace quorla::gtk {

// The file operations of downloads on the local file system, through GLib.
class GtkFiles final : public FilePort {
public:
    bool exists(const std::string& path) override;
    bool replace(const std::string& from, const std::string& to) override;
    void remove(const std::string& path) override;
    void giveToUser(const std::string& path) override;
    std::optional<std::string> downloadsFolder() override;
};

}  // namespace quorla::gtk
