#pragma once

#include <string>

namespace quorla {

// One call of a page on the bridge, as it reaches the application.
struct ScriptMessage {
    bool isMainFrame = false;
    // The sending document's security origin: its scheme and host (no port); both empty when
    // the origin is opaque.
    std::string originProtocol;
    std::string originHost;
    // The JSON text of the message: { "type": …, "payload": … }.
    std::string body;
};

}  // namespace quorla
