#pragma once

#include <functional>
#include <optional>
#include <string>

#include "values/Color.h"
#include "values/EditingCommand.h"
#include "values/PageHistory.h"
#include "values/PageRequest.h"

namespace quorla {

// One engine web view, as the core sees it.
class WebViewPort {
public:
    virtual ~WebViewPort() = default;
    // The current URL exactly as the engine reports it; none before the first load.
    virtual std::optional<std::string> uri() const = 0;
    // The page title; empty when the page has none.
    virtual std::string title() const = 0;
    virtual bool isLoading() const = 0;
    // The colour the page paints itself with, once known.
    virtual std::optional<Color> pageBackground() const = 0;
    virtual bool canGoBack() const = 0;
    virtual bool canGoForward() const = 0;
    // Whether the focused editable text has something to undo or redo.
    virtual bool canUndo() const = 0;
    virtual bool canRedo() const = 0;
    // How far the current load has come, from 0 to 1.
    virtual double loadProgress() const = 0;
    virtual void goBack() = 0;
    virtual void goForward() = 0;
    // The back/forward list; none while the view has shown nothing.
    virtual std::optional<PageHistory> history() const = 0;
    // Puts back a list `history()` gave as state. When the engine takes it and its current
    // page is `page`, that page is loaded as the list's own and true returned; otherwise the
    // caller loads the page it wants (after the list's current page, when the list was taken).
    virtual bool restoreHistory(const std::string& state, const std::string& page) = 0;
    // Application-started loads, a form post included.
    virtual void load(const PageRequest& request) = 0;
    // Shows markup made by the application, as a page without an address of its own.
    virtual void loadHtml(const std::string& html) = 0;
    virtual void reload() = 0;
    virtual void stopLoading() = 0;
    // Runs a script in the page; its result is not wanted.
    virtual void runScript(const std::string& script) = 0;
    // Page zoom, 1.0 for actual size.
    virtual double zoomLevel() const = 0;
    virtual void setZoomLevel(double level) = 0;
    virtual void executeEditingCommand(EditingCommand command) = 0;
    // Whether the primary mouse button is held down right now.
    virtual bool isPrimaryButtonDown() const = 0;
    // The desktop's print dialog for the page, over its window.
    virtual void print() = 0;
    // While the page waits on one of its dialogs, which leave the window free, the user's
    // clicks and keys in the page are dropped, not kept for it until the dialog ends.
    virtual void holdUserInput(bool held) = 0;
    // Asks the page whether it may go (its beforeunload handlers, whose question comes to the
    // page's delegate as a script dialog): `answer` is told true once it may, false when the
    // user chose to stay, and nothing while the page cannot answer.
    virtual void askToLeave(std::function<void(bool mayLeave)> answer) = 0;
};

}  // namespace quorla
