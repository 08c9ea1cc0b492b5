#include "core/MainMenu.h"

#include <memory>

#include "values/KeyEquivalent.h"

namespace quorla::MainMenu {
namespace {

constexpr unsigned command = KeyEquivalent::command;
constexpr unsigned shift = KeyEquivalent::shift;
constexpr unsigned option = KeyEquivalent::option;
constexpr unsigned control = KeyEquivalent::control;

NativeMenuItem item(const char* title, const char* key, std::optional<unsigned> modifiers,
                    const char* action, int tag = 0) {
    NativeMenuItem entry;
    entry.title = title;
    entry.keyEquivalent = key;
    entry.modifierMask = modifiers;
    entry.action = action;
    entry.tag = tag;
    return entry;
}

NativeMenuItem submenuItem(std::shared_ptr<NativeMenu> submenu) {
    NativeMenuItem entry;
    entry.title = submenu->title;
    entry.submenu = std::move(submenu);
    return entry;
}

std::shared_ptr<NativeMenu> menu(const char* title, std::vector<NativeMenuItem> items) {
    return std::make_shared<NativeMenu>(NativeMenu{title, std::move(items)});
}

void setUndoItem(NativeMenu& edit, int tag, const char* word, const char* pageAction,
                 const char* standardAction, const std::optional<std::string>& label,
                 const std::optional<std::string>& target) {
    for (auto& entry : edit.items) {
        if (entry.tag != tag) {
            continue;
        }
        if (label && target) {
            entry.title = label->empty() ? word : std::string(word) + " " + *label;
            entry.action = pageAction;
            entry.target = target;
        } else {
            entry.title = word;
            entry.action = standardAction;
            entry.target.reset();
        }
        return;
    }
}

}  // namespace

NativeMenu build() {
    NativeMenu bar;
    bar.items.push_back(submenuItem(
        menu("Quorla Studio",
             {item("About Quorla Studio", "", command, "orderFrontStandardAboutPanel:"),
              NativeMenuItem::separator(), submenuItem(menu("Services", {})),
              NativeMenuItem::separator(), item("Hide Quorla Studio", "h", command, "hide:"),
              item("Hide Others", "h", command | option, "hideOtherApplications:"),
              item("Show All", "", command, "unhideAllApplications:"), NativeMenuItem::separator(),
              item("Quit Quorla Studio", "q", command, "terminate:")})));
    bar.items.push_back(submenuItem(menu(
        "File", {item("New Window", "n", command, "newWindow:"),
                 item("Close Window", "w", command, "performClose:"), NativeMenuItem::separator(),
                 item("Open in Browser", "", command, "openInBrowser:"),
                 item("Copy Page Link", "c", command | shift, "copyPageURL:")})));
    auto find =
        menu("Find", {item("Find\u2026", "f", command, "performTextFinderAction:", findTag)});
    bar.items.push_back(submenuItem(menu(
        "Edit", {item("Undo", "z", command, "undo:", undoTag),
                 item("Redo", "z", command | shift, "redo:", redoTag), NativeMenuItem::separator(),
                 item("Cut", "x", command, "cut:"), item("Copy", "c", command, "copy:"),
                 item("Paste", "v", command, "paste:"),
                 item("Paste and Match Style", "v", command | option | shift, "pasteAsPlainText:"),
                 item("Select All", "a", command, "selectAll:"), NativeMenuItem::separator(),
                 submenuItem(find)})));
    bar.items.push_back(submenuItem(menu(
        "View",
        {item("Back", "[", command, "goBack:"), item("Forward", "]", command, "goForward:"),
         item("My Books", "h", command | shift, "goHome:"),
         item("Reload", "r", command, "reloadPage:"), NativeMenuItem::separator(),
         item("Actual Size", "0", command, "actualSize:"), item("Zoom In", "+", command, "zoomIn:"),
         item("Zoom Out", "-", command, "zoomOut:"), NativeMenuItem::separator(),
         item("Enter Full Screen", "f", command | control, "toggleFullScreen:")})));
    bar.items.push_back(submenuItem(
        menu("Window", {item("Minimize", "m", command, "performMiniaturize:"),
                        item("Zoom", "", command, "performZoom:"), NativeMenuItem::separator(),
                        item("Bring All to Front", "", command, "arrangeInFront:")})));
    return bar;
}

void showUndo(MenuBar& menuBar, const std::optional<std::string>& undo,
              const std::optional<std::string>& redo, const std::optional<std::string>& target) {
    NativeMenu* bar = menuBar.mainMenu();
    if (bar == nullptr) {
        return;
    }
    for (auto& entry : bar->items) {
        if (entry.submenu && entry.submenu->title == "Edit") {
            setUndoItem(*entry.submenu, undoTag, "Undo", "studioUndo:", "undo:", undo, target);
            setUndoItem(*entry.submenu, redoTag, "Redo", "studioRedo:", "redo:", redo, target);
            menuBar.changed();
            return;
        }
    }
}

}  // namespace quorla::MainMenu
