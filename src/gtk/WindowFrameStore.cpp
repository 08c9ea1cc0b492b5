#include "gtk/WindowFrameStore.h"

#include <glib.h>

#include <memory>

namespace quorla::gtk {
namespace {

struct KeyFileDeleter {
    void operator()(GKeyFile* file) const { g_key_file_free(file); }
};
using KeyFilePtr = std::unique_ptr<GKeyFile, KeyFileDeleter>;

// A size saved by a much older build, or edited by hand, must not make windows vanish.
constexpr int smallestSide = 100;
constexpr int largestSide = 32767;

}  // namespace

WindowFrameStore::WindowFrameStore(std::string path) : path_(std::move(path)) {}

std::string WindowFrameStore::defaultPath(const std::string& applicationId) {
    char* path = g_build_filename(g_get_user_state_dir(), applicationId.c_str(), "window-state.ini",
                                  nullptr);
    std::string result(path);
    g_free(path);
    return result;
}

std::optional<WindowFrameStore::Frame> WindowFrameStore::load(const std::string& name) const {
    KeyFilePtr file(g_key_file_new());
    if (!g_key_file_load_from_file(file.get(), path_.c_str(), G_KEY_FILE_NONE, nullptr)) {
        return std::nullopt;
    }
    GError* error = nullptr;
    Frame frame;
    frame.width = g_key_file_get_integer(file.get(), name.c_str(), "width", &error);
    if (error == nullptr) {
        frame.height = g_key_file_get_integer(file.get(), name.c_str(), "height", &error);
    }
    if (error != nullptr) {
        g_error_free(error);
        return std::nullopt;
    }
    frame.maximized = g_key_file_get_boolean(file.get(), name.c_str(), "maximized", nullptr);
    if (frame.width < smallestSide || frame.height < smallestSide || frame.width > largestSide ||
        frame.height > largestSide) {
        return std::nullopt;
    }
    return frame;
}

void WindowFrameStore::save(const std::string& name, const Frame& frame) const {
    KeyFilePtr file(g_key_file_new());
    // Keep the other groups of the file.
    g_key_file_load_from_file(file.get(), path_.c_str(), G_KEY_FILE_KEEP_COMMENTS, nullptr);
    g_key_file_set_integer(file.get(), name.c_str(), "width", frame.width);
    g_key_file_set_integer(file.get(), name.c_str(), "height", frame.height);
    g_key_file_set_boolean(file.get(), name.c_str(), "maximized", frame.maximized);
    char* directory = g_path_get_dirname(path_.c_str());
    g_mkdir_with_parents(directory, 0700);
    g_free(directory);
    g_key_file_save_to_file(file.get(), path_.c_str(), nullptr);
}

}  // namespace quorla::gtk
