#pragma once

#include <optional>
#include <string>
#include <vector>

#include "values/MenuCommand.h"

// What each menu command is on GTK. The menu bar, the windows and the application all
// read this one table, so an item, its accelerator and the action that answers it
// cannot disagree.
namespace quorla::gtk::GtkMenuCommands {

enum class Scope {
    // "app.name", answered by the application.
    application,
    // "win.name", answered by the window in front.
    window,
    // "app.name('window id')", answered by the page of the window named.
    targeted,
};

struct Action {
    MenuCommand command;
    Scope scope;
    const char* name;
    // The focused text field's own action, for editing commands that go to it when one
    // of ours has the focus.
    const char* textAction = nullptr;
    // The key stays the focused page's or field's: as an application accelerator it
    // would be taken before the page could see it.
    bool keyForThePage = false;
    // Linux conventions on top of the menu's own shortcut.
    std::vector<const char*> extraAccelerators = {};
};

// The application's other actions of the menus, which stand for no command of its own:
// a page's command (window id and the page's id for it), a page's disabled command (never
// enabled), and a window of the Window menu's list (its number; the action's state is the
// number of the window in front, which the list marks).
inline constexpr const char* pageCommand = "studio-command";
inline constexpr const char* disabledPageCommand = "studio-command-disabled";
inline constexpr const char* presentWindow = "present-window";

const std::vector<Action>& all();
// Every command has one; null would be a command left out of the table.
const Action* of(MenuCommand command);
// The command of a "win." action, by the action's name.
std::optional<MenuCommand> windowCommand(const std::string& name);
// The command of an "app." action, by the action's name.
std::optional<MenuCommand> applicationCommand(const std::string& name);

}  // namespace quorla::gtk::GtkMenuCommands
