#pragma once

#include <optional>
#include <string>

#include "core/MenuBar.h"
#include "values/NativeMenu.h"

// The application's menu bar, laid out as on a Linux desktop: "File" (with Quit), "Edit",
// "View", the page's own menus, "Window" (with the list of windows) and "Help" (Keyboard
// Shortcuts, About), at the desktop's keys.
namespace quorla::MainMenu {

inline constexpr int undoTag = 0x554E44;
inline constexpr int redoTag = 0x524544;
inline constexpr int findTag = 1;

NativeMenu build();

// Retitles Undo and Redo of a menu bar's Edit menu for the page's own labels and sends them
// to the page of the given window; without a label or a window an item goes back to the plain
// command. False when the bar has no Edit menu.
bool applyUndo(NativeMenu& bar, const std::optional<std::string>& undo,
               const std::optional<std::string>& redo, const std::optional<std::string>& target);
// The same on the application's menu bar, which is then shown again.
void showUndo(MenuBar& menuBar, const std::optional<std::string>& undo,
              const std::optional<std::string>& redo, const std::optional<std::string>& target);

}  // namespace quorla::MainMenu
