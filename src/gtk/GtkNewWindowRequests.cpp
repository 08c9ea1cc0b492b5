#include "gtk/GtkNewWindowRequests.h"

#include <utility>

#include "gtk/GtkNavigationPolicy.h"

namespace quorla::gtk {

GtkNewWindowRequests::GtkNewWindowRequests(WebKitWebView* view, NavigationDelegate& navigation)
    : navigation_(navigation), create_(view, "create", G_CALLBACK(onCreate), this) {}

GtkNewWindowRequests::~GtkNewWindowRequests() {
    if (requestedSource_ != 0) {
        g_source_remove(requestedSource_);
    }
}

GtkWidget* GtkNewWindowRequests::onCreate(WebKitWebView*, WebKitNavigationAction* action,
                                          gpointer self) {
    auto* requests = static_cast<GtkNewWindowRequests*>(self);
    NavigationDecision decision = requests->navigation_.decideNewWindowRequest(
        GtkNavigationPolicy::plainAction(action, NavigationAction::Target::newWindow));
    if (!decision.then) {
        return nullptr;
    }
    // A view made while the engine waits for its popup becomes that popup, opener and all:
    // the request is carried out once this signal has returned.
    requests->requested_.push_back(std::move(decision.then));
    if (requests->requestedSource_ == 0) {
        requests->requestedSource_ = g_idle_add(onRequested, requests);
    }
    // Pages never get popup web views of their own.
    return nullptr;
}

gboolean GtkNewWindowRequests::onRequested(gpointer self) {
    auto* requests = static_cast<GtkNewWindowRequests*>(self);
    requests->requestedSource_ = 0;
    std::deque<std::function<void()>> requested;
    requested.swap(requests->requested_);
    for (const auto& carryOut : requested) {
        carryOut();
    }
    return G_SOURCE_REMOVE;
}

}  // namespace quorla::gtk
