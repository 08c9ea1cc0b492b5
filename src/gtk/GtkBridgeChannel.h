#pragma once

// The studio's pages call the application through a bridge object; only the top frame's
// calls may reach it.

#include <webkit/webkit.h>

#include "gtk/SignalConnection.h"
#include "ports/ScriptMessageHandler.h"

namespace quorla::gtk {

// Gives the top frame's page the bridge object and carries its calls to the core. A relay in a
// world of its own holds the only way to the native handler, so frames and the page's own
// scripts cannot post to it.
class GtkBridgeChannel final {
public:
    // Adds the scripts and the handler to the view's content manager; the calls go to the
    // handler, which outlives this object.
    GtkBridgeChannel(WebKitUserContentManager* manager, ScriptMessageHandler& messages);
    GtkBridgeChannel(const GtkBridgeChannel&) = delete;
    GtkBridgeChannel& operator=(const GtkBridgeChannel&) = delete;

private:
    static void onBridgeMessage(WebKitUserContentManager*, JSCValue* message, gpointer self);

    ScriptMessageHandler& messages_;
    SignalConnection bridgeMessage_;
};

}  // namespace quorla::gtk
