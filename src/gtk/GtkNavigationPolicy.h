#pragma once

// The engine asks before it navigates, takes a response, or opens a window; the application's
// navigation policy answers.

#include <webkit/webkit.h>

#include "gtk/SignalConnection.h"
#include "ports/NavigationDelegate.h"

namespace quorla::gtk {

// Hands each of the engine's policy decisions to the core as a plain value and carries out the
// verdict, then what the core wants done after it.
class GtkNavigationPolicy final {
public:
    // The delegate outlives this object.
    GtkNavigationPolicy(WebKitWebView* view, NavigationDelegate& navigation);
    GtkNavigationPolicy(const GtkNavigationPolicy&) = delete;
    GtkNavigationPolicy& operator=(const GtkNavigationPolicy&) = delete;

    // The engine's navigation action as the core knows it, aimed at `target`.
    static NavigationAction plainAction(WebKitNavigationAction* action,
                                        NavigationAction::Target target);

private:
    static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, gpointer self);
    void decide(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type);

    NavigationDelegate& navigation_;
    SignalConnection decidePolicy_;
};

}  // namespace quorla::gtk
