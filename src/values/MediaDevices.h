#pragma once

namespace quorla {

// What a page asks to capture.
struct MediaDevices {
    bool camera = false;
    bool microphone = false;
    bool screen = false;
    bool operator==(const MediaDevices&) const = default;
};

}  // namespace quorla
