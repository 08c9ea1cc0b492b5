#pragma once

#include <optional>
#include <string>

namespace quorla {

// The few file operations downloads need.
class FilePort {
public:
    virtual ~FilePort() = default;
    virtual bool exists(const std::string& path) = 0;
    // Moves a file over another in one step, so the old one stays until the new one is
    // complete; false when that cannot be done.
    virtual bool replace(const std::string& from, const std::string& to) = 0;
    virtual void remove(const std::string& path) = 0;
    // A finished file the user keeps as their own (a download) gets the mode their umask
    // gives, where everything else the studio writes is theirs alone.
    virtual void giveToUser(const std::string& path) = 0;
    // The user's Downloads folder, if the desktop names one.
    virtual std::optional<std::string> downloadsFolder() = 0;
};

}  // namespace quorla
