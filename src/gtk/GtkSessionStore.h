#pragma once

#include <optional>
#include <string>

#include "ports/SessionStorePort.h"

namespace quorla::gtk {

// The file that keeps the open windows, under the user's state directory. It is replaced in
// one step: the text goes to a temporary file beside it, which is flushed to the disk and
// then renamed over it, so a run killed at any moment leaves the old file or the new one.
class GtkSessionStore final : public SessionStorePort {
public:
    explicit GtkSessionStore(std::string path);

    // $XDG_STATE_HOME/quorla-studio/session.json.
    static std::string defaultPath();

    Reading read(std::size_t largest) override;
    std::optional<std::string> write(const std::string& text) override;
    std::string setAside() override;

private:
    std::string path_;
};

}  // namespace quorla::gtk
