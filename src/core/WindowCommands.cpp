/*
 * Carries out the menu commands and keys of one window by calling its web view, its window, the
 * desktop and the session. perform() is the dispatcher: an editing command is translated first and
 * goes straight to the page, and a switch routes the rest, mostly to the public methods below,
 * which can also be called directly. The window pointer may be null, so each path that uses it
 * checks it first. updateEnabled() works the other way and carries the page's state back to the
 * menus.
 */
#include "core/WindowCommands.h"

#include <nlohmann/json.hpp>

#include "values/Zoom.h"

namespace quorla {
namespace {

// What the window's focused page answers itself.
std::optional<EditingCommand> editingCommand(MenuCommand command) {
    // An empty result sends perform() on to its own switch. A command translated here is answered
    // before that switch runs, so a case for it there would never act.
    switch (command) {
        case MenuCommand::undo:
            return EditingCommand::undo;
        case MenuCommand::redo:
            return EditingCommand::redo;
        case MenuCommand::cut:
            return EditingCommand::cut;
        case MenuCommand::copy:
            return EditingCommand::copy;
        case MenuCommand::paste:
            return EditingCommand::paste;
        case MenuCommand::pasteAsPlainText:
            return EditingCommand::pasteAsPlainText;
        case MenuCommand::selectAll:
            return EditingCommand::selectAll;
        default:
            return std::nullopt;
    }
}

}  // namespace

void WindowCommands::updateEnabled(bool pageDialogOpen) {
    WindowPort* window = services_.window;
    if (window == nullptr) {
        return;
    }
    const WebViewPort& port = services_.webView.port();
    window->setCommandEnabled(MenuCommand::goBack, port.canGoBack());
    window->setCommandEnabled(MenuCommand::goForward, port.canGoForward());
    // While the page loads, Stop is on with no dialog open and off with one. Nothing here watches
    // the dialog, so the caller has to call again with false once it closes.
    window->setCommandEnabled(MenuCommand::stopLoading, port.isLoading() && !pageDialogOpen);
    window->setCommandEnabled(MenuCommand::undo, port.canUndo());
    window->setCommandEnabled(MenuCommand::redo, port.canRedo());
}

// Takes the operation as a member pointer so that one null check serves every caller; the false
// for a missing window becomes perform()'s own answer.
bool WindowCommands::onWindow(void (WindowPort::*operation)()) {
    if (services_.window == nullptr) {
        return false;
    }
    (services_.window->*operation)();
    return true;
}

// True means the command was routed here, not that it had an effect: copyPageURL for a page
// without an address still answers true. False comes from the commands listed at the end of the
// switch, or from a window command when the window is null.
bool WindowCommands::perform(MenuCommand command) {
    WebViewPort& page = services_.webView.port();
    if (const auto editing = editingCommand(command)) {
        page.executeEditingCommand(*editing);
        return true;
    }
    switch (command) {
        case MenuCommand::reloadPage:
            reloadPage();
            return true;
        case MenuCommand::stopLoading:
            page.stopLoading();
            return true;
        case MenuCommand::print:
            page.print();
            return true;
        case MenuCommand::goBack:
            goBack();
            return true;
        case MenuCommand::goForward:
            goForward();
            return true;
        case MenuCommand::goHome:
            goHome();
            return true;
        case MenuCommand::zoomIn:
            zoomIn();
            return true;
        case MenuCommand::zoomOut:
            zoomOut();
            return true;
        case MenuCommand::actualSize:
            actualSize();
            return true;
        case MenuCommand::copyPageURL:
            copyPageURL();
            return true;
        case MenuCommand::openInBrowser:
            openInBrowser();
            return true;
        case MenuCommand::studioUndo:
            studioUndo();
            return true;
        case MenuCommand::studioRedo:
            studioRedo();
            return true;
        case MenuCommand::close:
            // The function must have been set, since calling an empty std::function throws.
            services_.close();
            return true;
        case MenuCommand::minimize:
            return onWindow(&WindowPort::minimize);
        case MenuCommand::zoom:
            return onWindow(&WindowPort::toggleMaximized);
        case MenuCommand::toggleFullScreen:
            return onWindow(&WindowPort::toggleFullscreen);
        case MenuCommand::find:
            if (services_.window == nullptr) {
                return false;
            }
            services_.window->findBar().showFindBar();
            return true;
        // The application's, not a window's.
        case MenuCommand::about:
        case MenuCommand::keyboardShortcuts:
        case MenuCommand::quit:
        case MenuCommand::newWindow:
        // Answered above.
        case MenuCommand::undo:
        case MenuCommand::redo:
        case MenuCommand::cut:
        case MenuCommand::copy:
        case MenuCommand::paste:
        case MenuCommand::pasteAsPlainText:
        case MenuCommand::selectAll:
            break;
    }
    return false;
}

void WindowCommands::runStudioCommand(const std::optional<std::string>& commandId) {
    if (!commandId) {
        return;
    }
    std::string detail;
    try {
        // The id reaches the script only as JSON, so no id can change what it does.
        detail = nlohmann::json{{"id", *commandId}}.dump();
    } catch (const nlohmann::json::exception&) {
        return;  // not valid UTF-8
    }
    // For the id save, detail is {"id":"save"}, which is also a valid JavaScript object literal; a
    // quote or backslash in an id arrives escaped.
    services_.webView.port().runScript(
        "window.dispatchEvent(new CustomEvent('quorla:menu', { detail: " + detail + " }))");
}

// Undo and redo share one event, told apart by detail.redo. MenuCommand::undo is separate: it runs
// as an editing command of the page.
void WindowCommands::studioUndo() {
    services_.webView.port().runScript(
        "window.dispatchEvent(new CustomEvent('quorla:undo', { detail: { redo: false } }))");
}

void WindowCommands::studioRedo() {
    services_.webView.port().runScript(
        "window.dispatchEvent(new CustomEvent('quorla:undo', { detail: { redo: true } }))");
}

void WindowCommands::reloadPage() {
    services_.webView.port().reload();
}

void WindowCommands::goBack() {
    services_.webView.port().goBack();
}

void WindowCommands::goForward() {
    services_.webView.port().goForward();
}

void WindowCommands::goHome() {
    services_.webView.load(services_.site.startURL());
}

void WindowCommands::zoomIn() {
    WebViewPort& page = services_.webView.port();
    // Each step starts from the level the page has now, so repeated commands add up. The session
    // is told only after the page holds the new level.
    page.setZoomLevel(Zoom::in(page.zoomLevel()));
    services_.session.changed();
}

void WindowCommands::zoomOut() {
    WebViewPort& page = services_.webView.port();
    page.setZoomLevel(Zoom::out(page.zoomLevel()));
    services_.session.changed();
}

void WindowCommands::actualSize() {
    services_.webView.port().setZoomLevel(Zoom::actualSize);
    services_.session.changed();
}

void WindowCommands::copyPageURL() {
    if (const auto url = services_.webView.port().uri()) {
        services_.desktop.copyText(*url);
    }
}

// Takes the address from the web view's url(), where copyPageURL() takes the port's uri(); with
// none, nothing is opened.
void WindowCommands::openInBrowser() {
    if (const auto url = services_.webView.url()) {
        services_.desktop.openExternal(*url);
    }
}

}  // namespace quorla
