/*
 * Keeps one text in one file, with a size limit on reading and replacement by rename on writing.
 * Failures come back as messages that begin with the path concerned, not as exceptions. Nothing is
 * cached between calls, so each read sees what is on the disk at that moment. The spelling choices
 * are kept through the same class under another path.
 */
#include "gtk/GtkSessionStore.h"

#include <fcntl.h>
#include <glib.h>
#include <glib/gstdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "glib/GUniquePtr.h"

namespace quorla::gtk {
namespace {

// Gives for example "/a/session.json: Permission denied" for EACCES.
std::string describe(const std::string& what, int error) {
    return what + ": " + g_strerror(error);
}

// Writes everything, through short writes and interruptions.
bool writeAll(int fd, const std::string& text) {
    // With 10 bytes to write and 4 taken, next moves on by 4 and left becomes 6 for the following
    // round. An empty text succeeds without a write.
    const char* next = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

GtkSessionStore::GtkSessionStore(std::string path) : path_(std::move(path)) {}

std::string GtkSessionStore::defaultPath() {
    const glib::GUniquePtr<char> path(
        g_build_filename(g_get_user_state_dir(), "quorla-studio", "session.json", nullptr));
    return path.get();
}

SessionStorePort::Reading GtkSessionStore::read(std::size_t largest) {
    Reading reading;
    // Not blocking: a pipe left at its name must not hold up the launch.
    const int fd = g_open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0);
    if (fd < 0) {
        // No file yet is the ordinary first launch: the reading goes back without a problem.
        if (errno != ENOENT) {
            reading.problem = describe(path_, errno);
        }
        return reading;
    }
    struct stat status {};
    // The open descriptor is checked rather than the path, so the file examined is the one read
    // below. Opening a directory for reading succeeds, which makes this the place where it is
    // turned away.
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        reading.problem = path_ + " is not a file";
    } else if (static_cast<std::uintmax_t>(status.st_size) > largest) {
        // A file already over the limit is not read at all.
        reading.tooLarge = true;
    } else {
        // The file may grow while it is read: never more than one byte past the limit.
        std::string text;
        char chunk[64 * 1024];
        while (text.size() <= largest) {
            // With a limit of 100 the loop may collect 101 bytes, and the extra one proves the
            // file too large. A file of exactly 100 bytes asks for one more, gets none and is
            // accepted.
            const std::size_t wanted = std::min(sizeof chunk, largest + 1 - text.size());
            const ssize_t got = ::read(fd, chunk, wanted);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                reading.problem = describe(path_, errno);
                break;
            }
            if (got == 0) {
                break;
            }
            text.append(chunk, static_cast<std::size_t>(got));
        }
        // Text gathered before a read error is dropped, so a caller does not take half a file for
        // a whole one.
        if (text.size() > largest) {
            reading.tooLarge = true;
        } else if (reading.problem.empty()) {
            reading.text = std::move(text);
        }
    }
    close(fd);
    return reading;
}

std::optional<std::string> GtkSessionStore::write(const std::string& text) {
    const glib::GUniquePtr<char> directory(g_path_get_dirname(path_.c_str()));
    // A directory that already exists counts as success; those created here are open to the user
    // alone.
    if (g_mkdir_with_parents(directory.get(), 0700) != 0) {
        return describe(directory.get(), errno);
    }
    // One temporary name: a run killed mid-write leaves it behind, and the next write
    // starts it afresh instead of leaving another.
    const std::string temporary = path_ + ".new";
    const int fd = g_open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return describe(temporary, errno);
    }
    // The data must be on the disk before the rename, or a power cut could leave the new name on
    // an empty file.
    if (!writeAll(fd, text) || fsync(fd) != 0) {
        // Saved first, because close and g_unlink may overwrite errno.
        const int failure = errno;
        close(fd);
        g_unlink(temporary.c_str());
        return describe(temporary, failure);
    }
    // Some file systems report a failed write only on close, so the old file is not replaced until
    // this has succeeded too.
    if (close(fd) != 0) {
        const int failure = errno;
        g_unlink(temporary.c_str());
        return describe(temporary, failure);
    }
    // Both names are in one directory and so normally on one file system, where a rename replaces
    // the target in a single step.
    if (g_rename(temporary.c_str(), path_.c_str()) != 0) {
        const int failure = errno;
        g_unlink(temporary.c_str());
        return describe(path_, failure);
    }
    // The rename itself reaches the disk with the directory.
    const int folder = g_open(directory.get(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    // Failing to open or flush the directory is no error to the caller: the new file is already in
    // place.
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return std::nullopt;
}

// An earlier ".bad" file is replaced, so at most one is kept. Once the file is moved, the next
// read finds none and the next write makes a new one.
std::string GtkSessionStore::setAside() {
    const std::string kept = path_ + ".bad";
    g_rename(path_.c_str(), kept.c_str());
    return kept;
}

}  // namespace quorla::gtk
