/*
 * Turns an editing command into the name WebKit knows it by and sends it to the view, and reads
 * from the same view's editor state whether undo or redo is possible. It keeps no state of its
 * own.
 */
#include "gtk/GtkEditingCommands.h"

namespace quorla::gtk {

void GtkEditingCommands::execute(WebKitWebView* view, EditingCommand command) {
    // Copy is preset so that a value matching no case still passes a valid name, one that leaves
    // the page's content unchanged.
    const char* name = WEBKIT_EDITING_COMMAND_COPY;
    switch (command) {
        case EditingCommand::undo:
            name = WEBKIT_EDITING_COMMAND_UNDO;
            break;
        case EditingCommand::redo:
            name = WEBKIT_EDITING_COMMAND_REDO;
            break;
        case EditingCommand::cut:
            name = WEBKIT_EDITING_COMMAND_CUT;
            break;
        case EditingCommand::copy:
            name = WEBKIT_EDITING_COMMAND_COPY;
            break;
        case EditingCommand::paste:
            name = WEBKIT_EDITING_COMMAND_PASTE;
            break;
        case EditingCommand::pasteAsPlainText:
            name = WEBKIT_EDITING_COMMAND_PASTE_AS_PLAIN_TEXT;
            break;
        case EditingCommand::selectAll:
            name = WEBKIT_EDITING_COMMAND_SELECT_ALL;
            break;
    }
    webkit_web_view_execute_editing_command(view, name);
}

// The editor state belongs to the view, so it is not released here.
bool GtkEditingCommands::canUndo(WebKitWebView* view) {
    return webkit_editor_state_is_undo_available(webkit_web_view_get_editor_state(view));
}

bool GtkEditingCommands::canRedo(WebKitWebView* view) {
    return webkit_editor_state_is_redo_available(webkit_web_view_get_editor_state(view));
}

}  // namespace quorla::gtk
