#pragma once

#include "core/DesktopNotifications.h"
#include "core/PageState.h"
#include "core/Site.h"
#include "core/StudioWebView.h"
#include "ports/DesktopPort.h"
#include "ports/LogPort.h"
#include "values/ScriptMessage.h"

namespace quorla {

// Receives the bridge's messages for every window. Only the top frame of a page of the
// site is heard; each message's fields are read with their types, and what cannot be
// used is dropped without a word to the page.
class BridgeHandler {
public:
    // What a page's messages may act on: its own window's page state and view, and the
    // desktop.
    struct Target {
        const Site& site;
        PageState& page;
        StudioWebView& webView;
        DesktopPort& desktop;
        LogPort& log;
        DesktopNotifications::Source notifications;
    };

    static void didReceive(const ScriptMessage& message, const Target& target);
};

}  // namespace quorla
