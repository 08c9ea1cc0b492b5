#pragma once

// The engine offers its own context menu over the page; the application says which of its
// items suit a studio window.

#include <webkit/webkit.h>

#include "gtk/SignalConnection.h"
#include "ports/PageUIDelegate.h"

namespace quorla::gtk {

// Names the engine's context menu items as the core knows them, and shows only those the core
// keeps.
class GtkPageContextMenu final {
public:
    // The delegate outlives this object.
    GtkPageContextMenu(WebKitWebView* view, PageUIDelegate& ui);
    GtkPageContextMenu(const GtkPageContextMenu&) = delete;
    GtkPageContextMenu& operator=(const GtkPageContextMenu&) = delete;

private:
    static gboolean onContextMenu(WebKitWebView*, WebKitContextMenu* menu, WebKitHitTestResult*,
                                  gpointer self);

    PageUIDelegate& ui_;
    SignalConnection contextMenu_;
};

}  // namespace quorla::gtk
