/*
 * Holds one table that ties each menu command to an action name and scope, with lookups in both
 * directions. The menu bar goes from command to action through of(), while an activated action's
 * name leads back to its command through windowCommand() or applicationCommand(). The table never
 * changes once built.
 */
#include "gtk/GtkMenuCommands.h"

#include <algorithm>

namespace quorla::gtk::GtkMenuCommands {
namespace {

// The flag divides the table in two: window scope on one side, application and targeted scope
// together on the other, since both carry the "app." prefix.
std::optional<MenuCommand> named(const std::string& name, bool window) {
    for (const auto& action : all()) {
        if ((action.scope == Scope::window) == window && name == action.name) {
            return action.command;
        }
    }
    return std::nullopt;
}

}  // namespace

const std::vector<Action>& all() {
    using enum MenuCommand;
    constexpr Scope app = Scope::application;
    constexpr Scope win = Scope::window;
    // Built on the first call and kept until the program ends, so pointers from of() stay valid.
    // Values left out of a row take the defaults of Action: plain paste keeps its key for the
    // page, while paste-plain leaves the flag false and so gets an application accelerator.
    static const std::vector<Action> actions = {
        {about, app, "about"},
        {keyboardShortcuts, app, "shortcuts"},
        {quit, app, "quit"},
        {newWindow, app, "new-window"},
        {close, win, "close"},
        {openInBrowser, win, "open-in-browser"},
        {copyPageURL, win, "copy-page-link"},
        {print, win, "print"},
        {undo, win, "undo", "text.undo", true},
        {redo, win, "redo", "text.redo", true},
        {cut, win, "cut", "clipboard.cut", true},
        {copy, win, "copy", "clipboard.copy", true},
        {paste, win, "paste", "clipboard.paste", true},
        {pasteAsPlainText, win, "paste-plain", "clipboard.paste"},
        {selectAll, win, "select-all", "selection.select-all", true},
        {find, win, "find"},
        {goBack, win, "back", nullptr, false, {"<Control>bracketleft"}},
        {goForward, win, "forward", nullptr, false, {"<Control>bracketright"}},
        {goHome, win, "home", nullptr, false, {"<Shift><Control>h"}},
        {reloadPage, win, "reload", nullptr, false, {"F5"}},
        {stopLoading, win, "stop"},
        {actualSize, win, "actual-size", nullptr, false, {"<Control>KP_0"}},
        {zoomIn, win, "zoom-in", nullptr, false, {"<Control>equal", "<Control>KP_Add"}},
        {zoomOut, win, "zoom-out", nullptr, false, {"<Control>KP_Subtract"}},
        {toggleFullScreen, win, "fullscreen"},
        {minimize, win, "minimize"},
        {zoom, win, "zoom"},
        {studioUndo, Scope::targeted, "studio-undo"},
        {studioRedo, Scope::targeted, "studio-redo"},
    };
    return actions;
}

// Finds the first row for the command and points into the table, so the caller must not free it.
const Action* of(MenuCommand command) {
    const auto& actions = all();
    const auto found =
        std::find_if(actions.begin(), actions.end(),
                     [command](const Action& action) { return action.command == command; });
    return found == actions.end() ? nullptr : &*found;
}

// Expects the name without its prefix: "close" is found, while "quit" gives none because it
// belongs to the application.
std::optional<MenuCommand> windowCommand(const std::string& name) {
    return named(name, true);
}

// Targeted actions are found here too, as with "studio-undo"; their window id is not part of the
// name.
std::optional<MenuCommand> applicationCommand(const std::string& name) {
    return named(name, false);
}

}  // namespace quorla::gtk::GtkMenuCommands
