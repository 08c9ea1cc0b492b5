#pragma once

// A page's alert, confirm, prompt and question before it is left are the studio's to show; the
// page waits for the answer.

#include <webkit/webkit.h>

#include <memory>

#include "gtk/SignalConnection.h"
#include "ports/PageUIDelegate.h"

namespace quorla::gtk {

class GtkPageLeave;

// Hands each of the page's script dialogs to the core as a plain value and gives the page the
// answer, exactly once, whatever becomes of the question.
class GtkScriptDialogs final {
public:
    // The user's answer to the page's question before it is left also goes to `leave`, while
    // it is there. The delegate outlives this object.
    GtkScriptDialogs(WebKitWebView* view, PageUIDelegate& ui, std::weak_ptr<GtkPageLeave> leave);
    GtkScriptDialogs(const GtkScriptDialogs&) = delete;
    GtkScriptDialogs& operator=(const GtkScriptDialogs&) = delete;

private:
    static gboolean onScriptDialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer self);

    PageUIDelegate& ui_;
    std::weak_ptr<GtkPageLeave> leave_;
    SignalConnection scriptDialog_;
};

}  // namespace quorla::gtk
