/*
 * Answers the FileTreePort interface from the local file system through GLib. A path that cannot
 * be read gives an empty result instead of an error: look returns a default Entry and names an
 * empty list. Changing permissions is left to GtkFileModes.
 */
#include "gtk/GtkFileTree.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <sys/stat.h>

#include "glib/GUniquePtr.h"
#include "gtk/GtkFileModes.h"
#include "gtk/GtkSessionStore.h"

namespace quorla::gtk {

std::vector<std::string> GtkFileTree::studioFolders(const std::string& applicationId) {
    std::vector<std::string> folders;
    for (const char* base :
         {g_get_user_data_dir(), g_get_user_cache_dir(), g_get_user_config_dir()}) {
        const glib::GUniquePtr<char> folder(g_build_filename(base, applicationId.c_str(), nullptr));
        folders.emplace_back(folder.get());
    }
    // Taken from the session store's own path, so this list follows when that path changes.
    const glib::GUniquePtr<char> state(g_path_get_dirname(GtkSessionStore::defaultPath().c_str()));
    folders.emplace_back(state.get());
    return folders;
}

FileTreePort::Entry GtkFileTree::look(const std::string& path) {
    GStatBuf status;
    // lstat describes a symbolic link itself, which then comes out as Kind::other.
    if (g_lstat(path.c_str(), &status) != 0) {
        return {};
    }
    const Kind kind = S_ISDIR(status.st_mode)   ? Kind::folder
                      : S_ISREG(status.st_mode) ? Kind::file
                                                : Kind::other;
    // The mask drops the file type bits: 0100644 becomes 0644.
    return {kind, static_cast<unsigned>(status.st_mode) & 07777};
}

std::vector<std::string> GtkFileTree::names(const std::string& folder, std::size_t most) {
    std::vector<std::string> names;
    const glib::GUniquePtr<GDir> directory(g_dir_open(folder.c_str(), 0, nullptr));
    if (!directory) {
        return names;
    }
    // The limit bounds the work in a huge folder; names come unsorted, without "." and "..".
    while (names.size() < most) {
        const char* name = g_dir_read_name(directory.get());
        if (name == nullptr) {
            break;
        }
        names.emplace_back(name);
    }
    return names;
}

bool GtkFileTree::setMode(const std::string& path, unsigned mode) {
    return GtkFileModes::setMode(path, mode);
}

}  // namespace quorla::gtk
