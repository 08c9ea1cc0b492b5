#pragma once

#include <glib.h>

#include <string>
#include <string_view>

#include "glib/GUniquePtr.h"

// GLib's text functions, returning std::string, so that no caller frees by hand.
namespace quorla::glib {

// ASCII letters only: the rules compare schemes, hosts and header values, which are
// case-insensitive in ASCII alone.
inline std::string asciiLowercase(std::string_view text) {
    if (text.empty()) {
        return {};  // a view of nothing may have no data at all
    }
    const GUniquePtr<char> lowered(g_ascii_strdown(text.data(), static_cast<gssize>(text.size())));
    return lowered.get();
}

inline std::string asciiUppercase(std::string_view text) {
    if (text.empty()) {
        return {};  // a view of nothing may have no data at all
    }
    const GUniquePtr<char> raised(g_ascii_strup(text.data(), static_cast<gssize>(text.size())));
    return raised.get();
}

// Safe in text and in a quoted attribute value. Text that is not UTF-8 is made valid first,
// since the escaper expects it.
inline std::string markupEscaped(std::string_view text) {
    if (text.empty()) {
        return {};  // a view of nothing may have no data at all
    }
    const GUniquePtr<char> valid(g_utf8_make_valid(text.data(), static_cast<gssize>(text.size())));
    const GUniquePtr<char> escaped(g_markup_escape_text(valid.get(), -1));
    return escaped.get();
}

inline std::string randomUuid() {
    const GUniquePtr<char> uuid(g_uuid_string_random());
    return uuid.get();
}

}  // namespace quorla::glib
