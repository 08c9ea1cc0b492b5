#pragma once

// The print dialog, for the menu's Print and for the page's window.print(), runs in a loop of
// the engine's own until it is answered: the core hears while it is open, so that closing the
// window or quitting cancels it instead of waiting on it.

#include <webkit/webkit.h>

#include <memory>

#include "gtk/SignalConnection.h"
#include "ports/PageUIDelegate.h"

namespace quorla::gtk {

// Runs the print dialog of one view over its window, leaving the window free to be closed over
// it (the dialog is not modal, and the window's Close Window and Quit keys work from it).
class GtkPagePrinting final {
public:
    // The delegate outlives this object.
    GtkPagePrinting(WebKitWebView* view, PageUIDelegate& ui);
    ~GtkPagePrinting();
    GtkPagePrinting(const GtkPagePrinting&) = delete;
    GtkPagePrinting& operator=(const GtkPagePrinting&) = delete;

    // The print dialog for the page, then the printing the user chose.
    void run();
    // Cancels a print dialog open over the window.
    static void cancelOver(GtkWindow* parent);

private:
    struct Follower;
    static gboolean onPrint(WebKitWebView*, WebKitPrintOperation*, gpointer self);
    GtkWindow* parent() const;
    // Once the dialog shows over `over`, lets the window be closed over it; `tellClosed`: the
    // core hears when it goes (the engine's own dialog, whose end nothing else tells).
    void follow(GtkWindow* over, bool tellClosed);
    static void onShown(gpointer follower);
    // The print dialog open over the window, if any.
    static GtkWindow* dialogOver(GtkWindow* parent);

    WebKitWebView* view_;
    PageUIDelegate& ui_;
    // False once this object is gone: the dialog's loop may outlast it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    SignalConnection print_;
};

}  // namespace quorla::gtk
