#pragma once

#include "values/ScriptMessage.h"

namespace quorla {

// Hears the page's calls of the desktop bridge.
class ScriptMessageHandler {
public:
    virtual ~ScriptMessageHandler() = default;
    virtual void webViewDidReceiveScriptMessage(const ScriptMessage& message) = 0;
};

}  // namespace quorla
