/*
 * Keeps window sizes in one key file, with a group for each window name. Nothing is cached: load
 * and save both read the file afresh, and save writes the whole of it back with one group changed.
 * load gives a frame only when both sides are present and within range.
 */
#include "gtk/WindowFrameStore.h"

#include <glib.h>

#include "glib/GOutPtr.h"
#include "glib/GUniquePtr.h"

namespace quorla::gtk {
namespace {

// A size saved by a much older build, or edited by hand, must not make windows vanish.
constexpr int smallestSide = 100;
constexpr int largestSide = 32767;

}  // namespace

WindowFrameStore::WindowFrameStore(std::string path) : path_(std::move(path)) {}

std::string WindowFrameStore::defaultPath(const std::string& applicationId) {
    const glib::GUniquePtr<char> path(g_build_filename(
        g_get_user_state_dir(), applicationId.c_str(), "window-state.ini", nullptr));
    return path.get();
}

std::optional<WindowFrameStore::Frame> WindowFrameStore::load(const std::string& name) const {
    const glib::GUniquePtr<GKeyFile> file(g_key_file_new());
    if (!g_key_file_load_from_file(file.get(), path_.c_str(), G_KEY_FILE_NONE, nullptr)) {
        return std::nullopt;
    }
    glib::GUniquePtr<GError> error;
    Frame frame;
    frame.width = g_key_file_get_integer(file.get(), name.c_str(), "width", glib::GOutPtr(error));
    // GLib wants an empty error for each call, so height is read only if width succeeded. Either
    // one missing means no saved frame.
    if (!error) {
        frame.height =
            g_key_file_get_integer(file.get(), name.c_str(), "height", glib::GOutPtr(error));
    }
    if (error) {
        return std::nullopt;
    }
    // Errors are ignored here: a group without this key counts as not maximized.
    frame.maximized = g_key_file_get_boolean(file.get(), name.c_str(), "maximized", nullptr);
    // The limits themselves pass: 100 by 32767 is accepted, 1280 by 99 is not.
    if (frame.width < smallestSide || frame.height < smallestSide || frame.width > largestSide ||
        frame.height > largestSide) {
        return std::nullopt;
    }
    return frame;
}

void WindowFrameStore::save(const std::string& name, const Frame& frame) const {
    const glib::GUniquePtr<GKeyFile> file(g_key_file_new());
    // Keep the other groups of the file.
    g_key_file_load_from_file(file.get(), path_.c_str(), G_KEY_FILE_KEEP_COMMENTS, nullptr);
    g_key_file_set_integer(file.get(), name.c_str(), "width", frame.width);
    g_key_file_set_integer(file.get(), name.c_str(), "height", frame.height);
    g_key_file_set_boolean(file.get(), name.c_str(), "maximized", frame.maximized);
    const glib::GUniquePtr<char> directory(g_path_get_dirname(path_.c_str()));
    // Saving does not create missing directories, so this has to come first.
    g_mkdir_with_parents(directory.get(), 0700);
    g_key_file_save_to_file(file.get(), path_.c_str(), nullptr);
}

}  // namespace quorla::gtk
