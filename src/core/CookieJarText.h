#pragma once

// The text a jar of cookies is sealed as. What comes back from the keyring is outside input:
// any process of the user may have written it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "values/Cookie.h"

namespace quorla {

class CookieJarText {
public:
    static constexpr int version = 1;
    // Far more than any site's jar: a larger text is not read at all.
    static constexpr std::size_t maxSize = 4 * 1024 * 1024;

    // The cookies worth keeping: those that outlive the run and have not ended by `now`
    // (seconds since 1970).
    static std::vector<Cookie> kept(const std::vector<Cookie>& cookies, std::int64_t now);
    static std::string write(const std::vector<Cookie>& cookies);
    // Each cookie read field by field: one whose name, domain or expiry is missing or of
    // another type, or that has ended by `now`, is dropped; the rest of it take their
    // defaults. A text that is no jar at all gives none.
    static std::vector<Cookie> read(const std::string& text, std::int64_t now);
};

}  // namespace quorla
