#pragma once

// Pages ask for windows of their own; the studio opens its own windows instead, once the
// engine's request is over.

#include <webkit/webkit.h>

#include <deque>
#include <functional>

#include "gtk/SignalConnection.h"
#include "ports/NavigationDelegate.h"

namespace quorla::gtk {

// Hands the page's requests for a new window to the core, and carries out what it decided
// right after the engine's request has returned; the page never gets a web view of its own.
class GtkNewWindowRequests final {
public:
    // The delegate outlives this object.
    GtkNewWindowRequests(WebKitWebView* view, NavigationDelegate& navigation);
    ~GtkNewWindowRequests();
    GtkNewWindowRequests(const GtkNewWindowRequests&) = delete;
    GtkNewWindowRequests& operator=(const GtkNewWindowRequests&) = delete;

private:
    static GtkWidget* onCreate(WebKitWebView*, WebKitNavigationAction* action, gpointer self);
    static gboolean onRequested(gpointer self);

    NavigationDelegate& navigation_;
    // Windows the page asked for, carried out once the engine's request has returned.
    std::deque<std::function<void()>> requested_;
    guint requestedSource_ = 0;
    SignalConnection create_;
};

}  // namespace quorla::gtk
