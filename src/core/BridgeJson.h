#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

// Reads the JSON texts a page hands the bridge: the relay's batch and each call's body. Whatever a
// page writes there, reading it must neither crash the application nor lose a call that
// JavaScript itself considers fine.
namespace quorla::BridgeJson {

// How deeply arrays and objects may nest. A parsed value is copied and freed by recursion, so a
// page that chose the depth could overflow the stack. A call's envelope takes two levels and page
// menus stop at 32 levels of items, two JSON levels each, so the deepest menus a page may send
// need 68: 100 keeps them with room to spare and is far from any depth that recursion minds.
inline constexpr int maxDepth = 100;

// The value of a JSON text, or a discarded value (neither array nor object) when the text is not
// JSON or nests deeper than maxDepth; nothing recurses on the text before its depth is known.
// JSON.stringify writes half of a UTF-16 surrogate pair, as in a string cut inside an emoji, as a
// \u escape of its own, which is no Unicode text: each such escape reads as U+FFFD.
nlohmann::json parse(std::string_view text);

}  // namespace quorla::BridgeJson
