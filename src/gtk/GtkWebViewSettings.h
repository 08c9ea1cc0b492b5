#pragma once

// Every studio web view is set up the same way; the engine's settings say how.

#include <webkit/webkit.h>

#include "glib/GObjectRef.h"
#include "ports/WebViewConfig.h"

namespace quorla::gtk {

// The engine's settings and features for a studio web view, made from the application's
// configuration and the machine's way of drawing.
class GtkWebViewSettings final {
public:
    static glib::GObjectRef<WebKitSettings> make(const WebViewConfig& config);

private:
    static void enableFeature(WebKitSettings* settings, const char* identifier);
};

}  // namespace quorla::gtk
