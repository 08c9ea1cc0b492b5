#pragma once

#include <optional>
#include <string>

#include "core/MenuBar.h"
#include "values/NativeMenu.h"

// The application's menu bar: "Quorla Studio", "File", "Edit", "View" and "Window".
namespace quorla::MainMenu {

inline constexpr int undoTag = 0x554E44;
inline constexpr int redoTag = 0x524544;
inline constexpr int findTag = 1;

NativeMenu build();

// Retitles Undo and Redo for the page's own labels and sends them to the page of the
// given window; without a label or a window an item goes back to the plain command.
void showUndo(MenuBar& menuBar, const std::optional<std::string>& undo,
              const std::optional<std::string>& redo, const std::optional<std::string>& target);

}  // namespace quorla::MainMenu
