#pragma once

#include <optional>
#include <string>

namespace quorla {

// One download as the downloads list shows it.
struct DownloadRow {
    enum class State { running, finished, failed };

    int id = 0;
    std::string name;
    State state = State::running;
    // Running: sizes and time left, or "Stalled"; finished: "Finished"; failed: the reason.
    std::string status;
    // How far a running download is, 0…1; none when its size is unknown.
    std::optional<double> fraction;

    bool operator==(const DownloadRow&) const = default;
};

}  // namespace quorla
