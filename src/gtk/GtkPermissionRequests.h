#pragma once

// Pages ask for the camera, the microphone and the screen; the application decides who may.

#include <webkit/webkit.h>

#include "gtk/SignalConnection.h"
#include "ports/PageUIDelegate.h"

namespace quorla::gtk {

// Hands the page's requests for capture devices to the core, with the page's origin, and
// allows or denies them as it answers; every other permission keeps the engine's default.
class GtkPermissionRequests final {
public:
    // The delegate outlives this object.
    GtkPermissionRequests(WebKitWebView* view, PageUIDelegate& ui);
    GtkPermissionRequests(const GtkPermissionRequests&) = delete;
    GtkPermissionRequests& operator=(const GtkPermissionRequests&) = delete;

private:
    static gboolean onPermissionRequest(WebKitWebView* view, WebKitPermissionRequest* request,
                                        gpointer self);

    PageUIDelegate& ui_;
    SignalConnection permissionRequest_;
};

}  // namespace quorla::gtk
