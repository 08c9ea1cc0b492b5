#pragma once

#include "values/Url.h"

namespace quorla {

// A frame's word, just before it navigates, that the navigation to this address is its own.
struct FrameReport {
    Url url;
    // Sent by the top document about its own navigation; otherwise by an embedded frame.
    bool fromTopDocument = false;
    // The link asked for a download (the engine does not pass the attribute on).
    bool download = false;
    bool operator==(const FrameReport&) const = default;
};

}  // namespace quorla
