#pragma once

// Only the user's own clicks, taps and keys let a page ask before it is left; the page's
// scripts can fake neither, so they are noticed here, before the engine sees them.

#include <webkit/webkit.h>

#include "ports/PageUIDelegate.h"

namespace quorla::gtk {

// Tells the page's delegate when the user clicks, taps or types in the view. Keys that are
// the window's or the desktop's (with Control, Alt or Super, Escape, the function keys) and
// modifier keys alone are not typing in the page.
class GtkUserInput final {
public:
    // The delegate outlives the view.
    static void attach(WebKitWebView* view, PageUIDelegate& ui);

private:
    static gboolean onEvent(GtkEventControllerLegacy*, GdkEvent* event, gpointer ui);
    static bool typesInPage(GdkEvent* event);
};

}  // namespace quorla::gtk
