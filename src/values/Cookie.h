#pragma once

// One cookie of the site's jar as the core sees it, whatever engine holds it.

#include <cstdint>
#include <optional>
#include <string>

namespace quorla {

struct Cookie {
    enum class SameSite { none, lax, strict };

    std::string name;
    std::string value;
    std::string domain;
    std::string path = "/";
    // Seconds since 1970; none for a cookie that ends with the run.
    std::optional<std::int64_t> expires;
    bool secure = false;
    bool httpOnly = false;
    SameSite sameSite = SameSite::lax;

    // Cookies of the same name, domain and path are the same cookie: a jar holds one of them.
    bool sameCookieAs(const Cookie& other) const {
        return name == other.name && domain == other.domain && path == other.path;
    }
    bool operator==(const Cookie&) const = default;
};

}  // namespace quorla
