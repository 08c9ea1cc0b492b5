#pragma once

#include <optional>
#include <string>

namespace quorla::gtk {

// Everything the process and the engine's processes make is the user's alone: the process
// runs with the umask 077 from its first line. Only what the user keeps as their own, a
// finished download, is given the mode their own umask gives.
class GtkFileModes {
public:
    // Before any thread starts: the umask is the whole process's, and the engine's
    // processes inherit it.
    static void keepPrivate();
    // The umask the user started the application with; none until keepPrivate.
    static std::optional<unsigned> usersMask();
    // Sets the permission bits of a file or folder, never through a symbolic link: a folder
    // others can write to (a shared Downloads folder) may hold a link put in a file's place.
    static bool setMode(const std::string& path, unsigned mode);
};

}  // namespace quorla::gtk
