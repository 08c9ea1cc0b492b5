#pragma once

#include "values/ScriptMessage.h"

namespace quorla {

class StudioWindowController;

// Receives the bridge's messages for every window. Only the top frame of a page of the
// site is heard; each message's fields are read with their types, and what cannot be
// used is dropped without a word to the page.
class BridgeHandler {
public:
    static void didReceive(const ScriptMessage& message, StudioWindowController& controller);
};

}  // namespace quorla
