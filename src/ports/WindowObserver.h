#pragma once

namespace quorla {

class WindowObserver {
public:
    virtual ~WindowObserver() = default;
    // The user (or the application) is closing the window; it cannot be stopped.
    virtual void windowWillClose() = 0;
};

}  // namespace quorla
