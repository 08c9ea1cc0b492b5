/*
 * Turns badge text into a count, an urgent flag or, when empty, neither.
 */
#include "values/LauncherBadge.h"

#include <charconv>

namespace quorla {

LauncherBadge LauncherBadge::fromText(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must parse: "12" counts, while "12+", "-1" or an overflowing number is
    // urgent.
    if (error == std::errc() && end == text.data() + text.size() && number >= 0) {
        return {number, false};
    }
    return {std::nullopt, true};
}

}  // namespace quorla
