#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quorla {

// What the launcher shows for a badge text: launchers show numbers, so a whole
// number becomes a count; any other text can only draw attention.
struct LauncherBadge {
    std::optional<std::int64_t> count;
    bool urgent = false;

    static LauncherBadge fromText(std::string_view text);
    friend bool operator==(const LauncherBadge&, const LauncherBadge&) = default;
};

}  // namespace quorla
