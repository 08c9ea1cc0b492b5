#pragma once

#include <optional>
#include <string>

namespace quorla::gtk {

// The last window size under a name, kept across runs in a key file under the user's
// state directory, so a new window opens the size the user last gave one.
class WindowFrameStore {
public:
    struct Frame {
        int width = 0;
        int height = 0;
        bool maximized = false;
    };

    explicit WindowFrameStore(std::string path);

    // The file for an application id: $XDG_STATE_HOME/<id>/window-state.ini.
    static std::string defaultPath(const std::string& applicationId);

    std::optional<Frame> load(const std::string& name) const;
    void save(const std::string& name, const Frame& frame) const;

private:
    std::string path_;
};

}  // namespace quorla::gtk
