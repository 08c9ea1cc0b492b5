/*
 * Walks the home and XDG base directories depth first, reads each regular file whole and gathers
 * the paths of those containing the text in one shared list.
 */
#include "HomeFiles.h"

#include <glib.h>

#include <fstream>
#include <sstream>

#include "glib/GUniquePtr.h"

namespace quorla::e2e {

std::vector<std::string> HomeFiles::holding(const std::string& text) {
    std::vector<std::string> found;
    for (const char* directory : {g_get_home_dir(), g_get_user_data_dir(), g_get_user_config_dir(),
                                  g_get_user_cache_dir(), g_get_user_state_dir()}) {
        // A file under both the home and an XDG directory inside it is listed once per walk.
        search(directory, text, 20, found);
    }
    return found;
}

void HomeFiles::search(const std::string& directory, const std::string& text, int depth,
                       std::vector<std::string>& found) {
    // With 20 at the top, a directory 20 levels down gets 0 and is skipped, as is one that cannot
    // be opened.
    GDir* dir = depth > 0 ? g_dir_open(directory.c_str(), 0, nullptr) : nullptr;
    if (dir == nullptr) {
        return;
    }
    while (const char* name = g_dir_read_name(dir)) {
        const glib::GUniquePtr<char> path(g_build_filename(directory.c_str(), name, nullptr));
        // Tested first, since the tests below follow links.
        if (g_file_test(path.get(), G_FILE_TEST_IS_SYMLINK)) {
            continue;
        }
        if (g_file_test(path.get(), G_FILE_TEST_IS_DIR)) {
            search(path.get(), text, depth - 1, found);
        } else if (g_file_test(path.get(), G_FILE_TEST_IS_REGULAR)) {
            std::ifstream file(path.get(), std::ios::binary);
            std::stringstream contents;
            contents << file.rdbuf();
            if (contents.str().find(text) != std::string::npos) {
                found.emplace_back(path.get());
            }
        }
    }
    g_dir_close(dir);
}

}  // namespace quorla::e2e
