/*
 * Builds the application's menu bar as plain data and later rewrites its Undo and Redo items in
 * place. Small helpers make the items and the shared submenus, and build() assembles them from
 * left to right. After that, showUndo() fetches the installed bar, applyUndo() finds the Edit menu
 * by its role, and setUndoItem() finds each item by its tag, so neither lookup depends on a title.
 * Submenus are held by shared pointer, so an edit made through an entry changes the very menu the
 * bar holds.
 */
#include "core/MainMenu.h"

#include <memory>

#include "values/KeyEquivalent.h"

namespace quorla::MainMenu {
namespace {

constexpr unsigned command = KeyEquivalent::command;
constexpr unsigned shift = KeyEquivalent::shift;
constexpr unsigned option = KeyEquivalent::option;

// The modifiers are optional so that a key can stand without any, as Escape does for Stop and F11
// for Full Screen. Items that keep tag 0 are not looked up again by this code.
NativeMenuItem item(const char* title, const char* key, std::optional<unsigned> modifiers,
                    MenuCommand action, int tag = 0) {
    NativeMenuItem entry;
    entry.title = title;
    entry.keyEquivalent = key;
    entry.modifierMask = modifiers;
    entry.command = action;
    entry.tag = tag;
    return entry;
}

// The submenu must not be null, since its title is read here. That title is copied to the entry
// before the pointer is moved away; the other order would read through an emptied pointer.
NativeMenuItem submenuItem(std::shared_ptr<NativeMenu> submenu) {
    NativeMenuItem entry;
    entry.kind = NativeMenuItem::Kind::submenu;
    entry.title = submenu->title;
    entry.submenu = std::move(submenu);
    return entry;
}

std::shared_ptr<NativeMenu> menu(const char* title, std::vector<NativeMenuItem> items,
                                 NativeMenu::Role role = NativeMenu::Role::none) {
    return std::make_shared<NativeMenu>(NativeMenu{title, std::move(items), role});
}

// Changes the first item that carries the tag and stops there; a menu without such an item is left
// as it is. The tag itself is never rewritten, so the item can be found again on the next call,
// whatever its title has become.
void setUndoItem(NativeMenu& edit, int tag, const char* word, MenuCommand pageCommand,
                 MenuCommand standardCommand, const std::optional<std::string>& label,
                 const std::optional<std::string>& target) {
    for (auto& entry : edit.items) {
        if (entry.tag != tag) {
            continue;
        }
        // Both values are needed: a label without a target window falls back to the standard
        // command. With the word "Undo", the label "Typing" gives "Undo Typing", while a label
        // that is present but empty gives plain "Undo" and still sends the page's command to the
        // target.
        if (label && target) {
            entry.title = label->empty() ? word : std::string(word) + " " + *label;
            entry.command = pageCommand;
            entry.target = target;
        } else {
            entry.title = word;
            entry.command = standardCommand;
            // An item that once pointed at a page's window would otherwise keep that target along
            // with the standard command.
            entry.target.reset();
        }
        return;
    }
}

}  // namespace

NativeMenu build() {
    NativeMenu bar;
    bar.items.push_back(submenuItem(
        menu("File",
             {item("New Window", "n", command, MenuCommand::newWindow),
              item("Close Window", "w", command, MenuCommand::close), NativeMenuItem::separator(),
              item("Open in Browser", "", command, MenuCommand::openInBrowser),
              item("Copy Page Link", "c", command | shift, MenuCommand::copyPageURL),
              NativeMenuItem::separator(), item("Print\u2026", "p", command, MenuCommand::print),
              NativeMenuItem::separator(), item("Quit", "q", command, MenuCommand::quit)})));
    // Undo and Redo share the key "z" and differ only by shift, as do Paste and Paste and Match
    // Style on "v". The two undo tags and the edit role set here are what applyUndo() searches
    // for; without them the items would keep their plain titles and commands.
    bar.items.push_back(submenuItem(menu(
        "Edit",
        {item("Undo", "z", command, MenuCommand::undo, undoTag),
         item("Redo", "z", command | shift, MenuCommand::redo, redoTag),
         NativeMenuItem::separator(), item("Cut", "x", command, MenuCommand::cut),
         item("Copy", "c", command, MenuCommand::copy),
         item("Paste", "v", command, MenuCommand::paste),
         item("Paste and Match Style", "v", command | shift, MenuCommand::pasteAsPlainText),
         item("Select All", "a", command, MenuCommand::selectAll), NativeMenuItem::separator(),
         item("Find\u2026", "f", command, MenuCommand::find, findTag), NativeMenuItem::separator(),
         // The dictionaries installed follow, as the platform finds them.
         submenuItem(menu("Spelling", {}, NativeMenu::Role::spelling))},
        NativeMenu::Role::edit)));
    bar.items.push_back(submenuItem(menu(
        "View",
        {item("Back", "Left", option, MenuCommand::goBack),
         item("Forward", "Right", option, MenuCommand::goForward),
         item("My Books", "Home", option, MenuCommand::goHome), NativeMenuItem::separator(),
         item("Reload", "r", command, MenuCommand::reloadPage),
         item("Stop", "Escape", std::nullopt, MenuCommand::stopLoading),
         NativeMenuItem::separator(), item("Actual Size", "0", command, MenuCommand::actualSize),
         item("Zoom In", "+", command, MenuCommand::zoomIn),
         item("Zoom Out", "-", command, MenuCommand::zoomOut), NativeMenuItem::separator(),
         item("Full Screen", "F11", std::nullopt, MenuCommand::toggleFullScreen)},
        NativeMenu::Role::view)));
    // The open windows follow, as the platform lists them.
    bar.items.push_back(submenuItem(menu("Window",
                                         {item("Minimize", "", std::nullopt, MenuCommand::minimize),
                                          item("Maximize", "", std::nullopt, MenuCommand::zoom)},
                                         NativeMenu::Role::windows)));
    bar.items.push_back(
        submenuItem(menu("Help",
                         {item("Keyboard Shortcuts", "?", command, MenuCommand::keyboardShortcuts),
                          item("About Quorla Studio", "", std::nullopt, MenuCommand::about)},
                         NativeMenu::Role::help)));
    return bar;
}

// Looks only at the top level of the bar and stops at the first menu with the edit role. Both
// items are set on each call, so passing an undo label but no redo label turns Redo back to the
// standard command, and passing no target resets both.
bool applyUndo(NativeMenu& bar, const std::optional<std::string>& undo,
               const std::optional<std::string>& redo, const std::optional<std::string>& target) {
    for (auto& entry : bar.items) {
        if (entry.submenu && entry.submenu->role == NativeMenu::Role::edit) {
            setUndoItem(*entry.submenu, undoTag, "Undo", MenuCommand::studioUndo, MenuCommand::undo,
                        undo, target);
            setUndoItem(*entry.submenu, redoTag, "Redo", MenuCommand::studioRedo, MenuCommand::redo,
                        redo, target);
            return true;
        }
    }
    return false;
}

void showUndo(MenuBar& menuBar, const std::optional<std::string>& undo,
              const std::optional<std::string>& redo, const std::optional<std::string>& target) {
    NativeMenu* bar = menuBar.mainMenu();
    // The bar is null until a menu has been installed, and then nothing happens. The platform is
    // told of a change only when an Edit menu was found.
    if (bar != nullptr && applyUndo(*bar, undo, redo, target)) {
        menuBar.changed();
    }
}

}  // namespace quorla::MainMenu
