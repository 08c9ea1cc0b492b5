#pragma once

#include "values/DownloadAction.h"
#include "values/MenuCommand.h"

namespace quorla {

// Told what the user and the windowing system do to a window.
class WindowObserver {
public:
    virtual ~WindowObserver() = default;
    // The user asks to close the window; it stays until close() is called.
    virtual void windowShouldClose() = 0;
    // The window is closing; it cannot be stopped.
    virtual void windowWillClose() = 0;
    // The window was resized (each size on the way is told), maximised or restored.
    virtual void windowFrameChanged() = 0;
    // The window got the keyboard focus.
    virtual void windowDidBecomeKey() = 0;
    // A menu command for the window in front; false when it is not a window command.
    virtual bool windowPerformAction(MenuCommand command) = 0;
    // The window went to full screen or came back from it.
    virtual void windowFullscreenChanged(bool fullscreen) = 0;
    // The user came to the window's menus, which may open next: what they offer must be
    // what can act now (the engine does not always say when undo becomes possible).
    virtual void windowMenusApproached() = 0;
    // The user acted on a download of the downloads list (any id for clear).
    virtual void windowDownloadAction(int id, DownloadAction action) = 0;
};

}  // namespace quorla
