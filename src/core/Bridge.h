#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "values/ScriptMessage.h"

// The page-facing side of the desktop bridge: `window.quorlaNative`.
namespace quorla::Bridge {

inline constexpr int version = 6;
inline constexpr std::string_view handlerName = "quorla";
inline constexpr std::string_view platform = "linux";
// The DOM event that carries a call from the page to the bridge's own script world.
inline constexpr std::string_view messageEvent = "quorla-native-message";

// The application version shown to the site: the version set at build time, or
// "dev" for a build without one.
std::string appVersion();
std::string appVersion(std::string_view buildVersion);

// A JavaScript string literal (quotes included) that evaluates to exactly the text.
std::string jsonString(std::string_view text);

// Runs in the page's own world, in the top frame, before the page's scripts: defines
// the frozen `window.quorlaNative`, whose calls become messages.
std::string pageScript();
std::string pageScript(std::string_view applicationVersion);

// Runs in a script world of its own, in the top frame only: the one place that can
// post to the native handler, which pages and frames cannot reach.
std::string relayScript();

// The calls the relay posted together: "top" or "frame" and the sender's origin as
// `self.origin` writes it ("null" when opaque), each ended by a newline (neither can hold one),
// then a JSON array of the calls' JSON texts, in the order the page made them. Empty when
// malformed; an opaque origin gives the messages no protocol and no host.
std::vector<ScriptMessage> relayedMessages(std::string_view text);

}  // namespace quorla::Bridge
