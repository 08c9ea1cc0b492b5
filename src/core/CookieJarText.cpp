/*
 * Writes cookies as a JSON object with a version and a list, and reads such a text back. The
 * reader bounds the text's size and depth before parsing, then builds each entry on its own, so
 * one bad entry does not cost the others. The writer does not filter: a cookie without an expiry
 * is written without that field, and the reader would drop it, which is why kept is there to
 * select cookies first.
 */
#include "core/CookieJarText.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace quorla {
namespace {

using Json = nlohmann::json;

// A name's position is the number of its Cookie::SameSite value: writing indexes by the enum and
// reading casts the index back, so this order must follow the enum's.
constexpr std::string_view sameSiteNames[] = {"none", "lax", "strict"};

// A jar is three levels deep; far deeper text is refused before it is parsed, so that no nesting
// costs more than its length.
bool shallow(const std::string& text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so that in "a\"[" the inner quote does not end the
                // string and the bracket is not counted.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) {
                return false;
            }
        } else if (c == ']' || c == '}') {
            // Closers without an opener may take the depth below zero; the parser refuses such a
            // text at the first of them.
            --depth;
        }
    }
    return true;
}

std::string text(const Json& object, const char* key, std::string fallback = "") {
    const auto field = object.find(key);
    return field != object.end() && field->is_string() ? field->get<std::string>() : fallback;
}

bool flag(const Json& object, const char* key) {
    const auto field = object.find(key);
    return field != object.end() && field->is_boolean() && field->get<bool>();
}

std::optional<Cookie> cookie(const Json& entry, std::int64_t now) {
    if (!entry.is_object()) {
        return std::nullopt;
    }
    Cookie cookie;
    cookie.name = text(entry, "name");
    cookie.value = text(entry, "value");
    cookie.domain = text(entry, "domain");
    cookie.path = text(entry, "path", "/");
    const auto expires = entry.find("expires");
    // The expiry must be a JSON integer: 1700000000.0 is a float and drops the cookie. One that
    // equals now has already ended, so with now at 1000, 1000 is dropped and 1001 is read.
    if (cookie.name.empty() || cookie.domain.empty() || expires == entry.end() ||
        !expires->is_number_integer() || expires->get<std::int64_t>() <= now) {
        return std::nullopt;
    }
    cookie.expires = expires->get<std::int64_t>();
    cookie.secure = flag(entry, "secure");
    cookie.httpOnly = flag(entry, "httpOnly");
    const std::string sameSite = text(entry, "sameSite", "lax");
    // A missing name has become "lax" above, while an unknown one matches nothing here and leaves
    // the value a new Cookie starts with.
    for (size_t i = 0; i < std::size(sameSiteNames); ++i) {
        if (sameSite == sameSiteNames[i]) {
            cookie.sameSite = static_cast<Cookie::SameSite>(i);
        }
    }
    return cookie;
}

}  // namespace

std::vector<Cookie> CookieJarText::kept(const std::vector<Cookie>& cookies, std::int64_t now) {
    std::vector<Cookie> kept;
    for (const Cookie& cookie : cookies) {
        if (cookie.expires && *cookie.expires > now) {
            kept.push_back(cookie);
        }
    }
    return kept;
}

std::string CookieJarText::write(const std::vector<Cookie>& cookies) {
    Json list = Json::array();
    for (const Cookie& cookie : cookies) {
        Json entry = {{"name", cookie.name},
                      {"value", cookie.value},
                      {"domain", cookie.domain},
                      {"path", cookie.path},
                      {"secure", cookie.secure},
                      {"httpOnly", cookie.httpOnly},
                      {"sameSite", sameSiteNames[static_cast<size_t>(cookie.sameSite)]}};
        if (cookie.expires) {
            entry["expires"] = *cookie.expires;
        }
        list.push_back(std::move(entry));
    }
    return Json{{"version", version}, {"cookies", std::move(list)}}.dump();
}

std::vector<Cookie> CookieJarText::read(const std::string& text, std::int64_t now) {
    std::vector<Cookie> cookies;
    // The size is tested first, which also bounds the depth scan. The limit of 8 lets eight nested
    // brackets through and stops at the ninth.
    if (text.size() > maxSize || !shallow(text, 8)) {
        return cookies;
    }
    // With exceptions turned off, broken JSON gives a discarded value, which the object test below
    // turns into no cookies.
    const Json jar = Json::parse(text, nullptr, false);
    if (!jar.is_object()) {
        return cookies;
    }
    const auto list = jar.find("cookies");
    if (list == jar.end() || !list->is_array()) {
        return cookies;
    }
    for (const Json& entry : *list) {
        if (auto read = cookie(entry, now)) {
            cookies.push_back(std::move(*read));
        }
    }
    return cookies;
}

}  // namespace quorla
