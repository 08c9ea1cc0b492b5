#pragma once

namespace quorla {

// What an item of the application's own menus does. The page's own menu items are not
// among them: those carry the page's command id instead.
enum class MenuCommand {
    // The application.
    about,
    keyboardShortcuts,
    quit,
    newWindow,
    // The window in front.
    close,
    openInBrowser,
    copyPageURL,
    print,
    undo,
    redo,
    cut,
    copy,
    paste,
    pasteAsPlainText,
    selectAll,
    find,
    goBack,
    goForward,
    goHome,
    reloadPage,
    stopLoading,
    actualSize,
    zoomIn,
    zoomOut,
    toggleFullScreen,
    minimize,
    zoom,
    // The page of one window, which offered them with its own labels.
    studioUndo,
    studioRedo,
};

}  // namespace quorla
