#include "gtk/GtkFiles.h"

#include <glib.h>
#include <glib/gstdio.h>

#include "core/PrivateStorage.h"
#include "gtk/GtkFileModes.h"

namespace quorla::gtk {

bool GtkFiles::exists(const std::string& path) {
    return g_file_test(path.c_str(), G_FILE_TEST_EXISTS);
}

bool GtkFiles::replace(const std::string& from, const std::string& to) {
    // rename(2) replaces the old file in one step on the same file system, where the
    // temporary file beside it always is.
    return g_rename(from.c_str(), to.c_str()) == 0;
}

void GtkFiles::remove(const std::string& path) {
    g_unlink(path.c_str());
}

void GtkFiles::giveToUser(const std::string& path) {
    // Without a private umask the file already has the user's own mode.
    if (const auto mask = GtkFileModes::usersMask()) {
        GtkFileModes::setMode(path, PrivateStorage::usersFileMode(*mask));
    }
}

std::optional<std::string> GtkFiles::downloadsFolder() {
    // With no Downloads folder configured the desktop's answer (as xdg-user-dir
    // gives it) is the home folder, not the chooser's default: the working
    // directory of whoever launched the application.
    const char* folder = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
    return std::string(folder != nullptr ? folder : g_get_home_dir());
}

}  // namespace quorla::gtk
