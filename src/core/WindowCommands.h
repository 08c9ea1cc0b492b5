#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/SessionKeeper.h"
#include "core/Site.h"
#include "core/StudioWebView.h"
#include "ports/DesktopPort.h"
#include "ports/WindowPort.h"
#include "values/MenuCommand.h"

namespace quorla {

// What the menus and keys of one studio window do to its page and its window.
class WindowCommands {
public:
    struct Services {
        const Site& site;
        StudioWebView& webView;
        // Null once the window is gone.
        WindowPort* window;
        DesktopPort& desktop;
        // Told of a zoom change, which is kept for the next run.
        SessionKeeper& session;
        // Closes the window once its page agrees.
        std::function<void()> close;
    };

    explicit WindowCommands(Services services) : services_(std::move(services)) {}

    // A menu command for this window; false when it is not a window command.
    bool perform(MenuCommand command);
    // The page's state may have changed: the menus offer only what can act now. While a
    // page's dialog is open, Escape is the dialog's key, not Stop's.
    void updateEnabled(bool pageDialogOpen);
    // A command of a page-supplied menu: handed to the page as a "quorla:menu" event.
    void runStudioCommand(const std::optional<std::string>& commandId);
    void studioUndo();
    void studioRedo();
    void reloadPage();
    void goBack();
    void goForward();
    void goHome();
    void zoomIn();
    void zoomOut();
    void actualSize();
    void copyPageURL();
    void openInBrowser();

private:
    bool onWindow(void (WindowPort::*operation)());

    Services services_;
};

}  // namespace quorla
