#include "gtk/GtkFileModes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorla::gtk {
namespace {

std::optional<unsigned> usersOwnMask;

}  // namespace

void GtkFileModes::keepPrivate() {
    const mode_t previous = umask(077);
    if (!usersOwnMask) {
        usersOwnMask = static_cast<unsigned>(previous) & 0777;
    }
}

std::optional<unsigned> GtkFileModes::usersMask() {
    return usersOwnMask;
}

bool GtkFileModes::setMode(const std::string& path, unsigned mode) {
    // Opened without following a link at its name, and changed through what was opened, so
    // nothing can be swapped in between. O_NONBLOCK: a pipe at the name does not stop us.
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // A file the user may not even read; its name, still without following a link.
        return fchmodat(AT_FDCWD, path.c_str(), mode, AT_SYMLINK_NOFOLLOW) == 0;
    }
    struct stat status {};
    const bool changed = fstat(fd, &status) == 0 &&
                         (S_ISREG(status.st_mode) || S_ISDIR(status.st_mode)) &&
                         fchmod(fd, mode) == 0;
    close(fd);
    return changed;
}

}  // namespace quorla::gtk
