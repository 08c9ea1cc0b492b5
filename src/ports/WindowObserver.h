#pragma once

#include "values/MenuCommand.h"

namespace quorla {

class WindowObserver {
public:
    virtual ~WindowObserver() = default;
    // The user (or the application) is closing the window; it cannot be stopped.
    virtual void windowWillClose() = 0;
    // The window got the keyboard focus.
    virtual void windowDidBecomeKey() = 0;
    // A menu command for the window in front; false when it is not a window command.
    virtual bool windowPerformAction(MenuCommand command) = 0;
};

}  // namespace quorla
