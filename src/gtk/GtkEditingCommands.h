#pragma once

// The window's Edit menu works on the page: undo, redo, the clipboard and the selection.

#include <webkit/webkit.h>

#include "values/EditingCommand.h"

namespace quorla::gtk {

// Runs the core's editing commands as the engine's, and says which the page's editor can undo
// or redo.
class GtkEditingCommands final {
public:
    static void execute(WebKitWebView* view, EditingCommand command);
    static bool canUndo(WebKitWebView* view);
    static bool canRedo(WebKitWebView* view);
};

}  // namespace quorla::gtk
