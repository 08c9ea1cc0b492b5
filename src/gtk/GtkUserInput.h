#pragma once

// Only the user's own clicks, taps and keys let a page ask before it is left; the page's
// scripts can fake neither, so they are noticed here, before the engine sees them.

#include <webkit/webkit.h>

#include "gtk/SignalConnection.h"
#include "ports/PageUIDelegate.h"

namespace quorla::gtk {

// Tells the page's delegate when the user clicks, taps or types in the view. Keys that are
// the window's or the desktop's (with Control, Alt or Super, Escape, the function keys) and
// modifier keys alone are not typing in the page. While held, the user's input never reaches
// the page: it waits on one of its dialogs, and would get it once the dialog ends.
class GtkUserInput final {
public:
    // The delegate outlives this object.
    GtkUserInput(WebKitWebView* view, PageUIDelegate& ui);
    GtkUserInput(const GtkUserInput&) = delete;
    GtkUserInput& operator=(const GtkUserInput&) = delete;

    void hold(bool held) { held_ = held; }

private:
    static gboolean onEvent(GtkEventControllerLegacy*, GdkEvent* event, gpointer self);
    static bool typesInPage(GdkEvent* event);

    PageUIDelegate& ui_;
    bool held_ = false;
    SignalConnection event_;
};

}  // namespace quorla::gtk
