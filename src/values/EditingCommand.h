#pragma once

namespace quorla {

// Editing commands of the Edit menu, carried out by the page's focused field.
enum class EditingCommand { undo, redo, cut, copy, paste, pasteAsPlainText, selectAll };

}  // namespace quorla
