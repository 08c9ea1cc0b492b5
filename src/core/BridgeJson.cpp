#include "core/BridgeJson.h"

#include <glib.h>

#include <optional>
#include <string>
#include <vector>

namespace quorla::BridgeJson {
namespace {

using Json = nlohmann::json;

constexpr std::size_t escapeLength = 6;  // \uXXXX

// The UTF-16 unit of the \uXXXX escape at `at`, or -1 when there is none.
int escapedUnit(std::string_view text, std::size_t at) {
    if (at + escapeLength > text.size() || text[at] != '\\' || text[at + 1] != 'u') {
        return -1;
    }
    int unit = 0;
    for (std::size_t i = 2; i < escapeLength; ++i) {
        const int digit = g_ascii_xdigit_value(text[at + i]);
        if (digit < 0) {
            return -1;
        }
        unit = unit * 16 + digit;
    }
    return unit;
}

bool isHighSurrogate(int unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(int unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// One pass over the text as the parser will see it: brackets count only outside strings, and
// escapes only inside them. Gives where the lone surrogate escapes start, or none when the text
// nests deeper than maxDepth or closes more than it opened.
std::optional<std::vector<std::size_t>> scan(std::string_view text) {
    std::vector<std::size_t> loneSurrogates;
    int depth = 0;
    bool inString = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (inString) {
            if (c == '"') {
                inString = false;
            } else if (c == '\\') {
                const int unit = escapedUnit(text, at);
                if (isHighSurrogate(unit) && isLowSurrogate(escapedUnit(text, at + escapeLength))) {
                    at += 2 * escapeLength - 1;
                } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
                    loneSurrogates.push_back(at);
                    at += escapeLength - 1;
                } else {
                    ++at;  // the escaped character, which may be a quote or a backslash
                }
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) {
                return std::nullopt;
            }
        } else if (c == ']' || c == '}') {
            if (--depth < 0) {
                return std::nullopt;
            }
        }
    }
    return loneSurrogates;
}

}  // namespace

nlohmann::json parse(std::string_view text) {
    const auto loneSurrogates = scan(text);
    if (!loneSurrogates) {
        return Json(Json::value_t::discarded);
    }
    if (loneSurrogates->empty()) {
        return Json::parse(text, nullptr, false);
    }
    std::string repaired;
    repaired.reserve(text.size());
    std::size_t copied = 0;
    for (const std::size_t at : *loneSurrogates) {
        repaired.append(text.substr(copied, at - copied));
        repaired.append("\\ufffd");
        copied = at + escapeLength;
    }
    repaired.append(text.substr(copied));
    return Json::parse(repaired, nullptr, false);
}

}  // namespace quorla::BridgeJson
