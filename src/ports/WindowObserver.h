#pragma once

#include <string>

namespace quorla {

class WindowObserver {
public:
    virtual ~WindowObserver() = default;
    // The user (or the application) is closing the window; it cannot be stopped.
    virtual void windowWillClose() = 0;
    // The window got the keyboard focus.
    virtual void windowDidBecomeKey() = 0;
    // A menu command for the window in front, by its selector (e.g. "reloadPage:").
    virtual bool windowPerformAction(const std::string& selector) = 0;
};

}  // namespace quorla
