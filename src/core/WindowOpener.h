#pragma once

#include "values/Url.h"

namespace quorla {

class StudioWindowController;

// Opens studio windows; the application delegate is the one opener.
class WindowOpener {
public:
    virtual ~WindowOpener() = default;
    // None when the URL went to the browser instead.
    virtual StudioWindowController* openWindow(const Url& url) = 0;
};

}  // namespace quorla
