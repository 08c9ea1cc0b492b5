#pragma once

#include <string>

#include "values/Color.h"

namespace quorla {

// How a studio web view is set up; every window gets the same.
struct WebViewConfig {
    // Appended to the engine's user agent as "<name>/<version>".
    std::string applicationName;
    std::string applicationVersion;
    bool elementFullscreen = true;
    bool inspectable = true;
    bool backForwardGestures = true;
    // Camera and microphone for pages that ask (the application decides who may).
    bool mediaStream = true;
    // Painted before the page has painted anything.
    Color background;
};

}  // namespace quorla
