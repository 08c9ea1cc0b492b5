#pragma once

#include <optional>
#include <string>

namespace quorla {

// A response that is about to be shown in a frame.
struct NavigationResponse {
    std::string uri;
    bool isMainFrame = true;
    bool isHttp = false;
    std::optional<std::string> contentDisposition;
    bool canShowMimeType = true;
};

}  // namespace quorla
