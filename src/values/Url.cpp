#include "values/Url.h"

#include <glib.h>

#include <cstddef>
#include <memory>

#include "glib/GUniquePtr.h"

namespace quorla {
namespace {

constexpr auto kFlags = static_cast<GUriFlags>(G_URI_FLAGS_ENCODED | G_URI_FLAGS_NON_DNS);

using UriPtr = glib::GUniquePtr<GUri>;
using CharPtr = glib::GUniquePtr<char>;

// Browsers, and the engine, keep a "%" that starts no escape as it stands ("?q=50%");
// GUri refuses the whole URL. Written as "%25" it means the same and GUri takes it.
std::string escapeStrayPercents(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        escaped += text[i];
        if (text[i] == '%' && !(i + 2 < text.size() && g_ascii_isxdigit(text[i + 1]) &&
                                g_ascii_isxdigit(text[i + 2]))) {
            escaped += "25";
        }
    }
    return escaped;
}

// Removing dot segments can leave a path that starts with "//" without an authority
// ("x:a/..//b"). Written out it would read as a host, so such a URL is no URL at all. GLib
// 2.74 leaves the path so (and cannot write it out); from 2.76 on GLib puts "/." in front, as
// RFC 3986 allows, which would make the same text a URL on one system and none on another.
bool startsLikeAnAuthority(const char* host, std::string_view path) {
    return host == nullptr && (path.starts_with("//") || path.starts_with("/.//"));
}

std::optional<std::string> optionalText(const char* text) {
    if (text == nullptr) {
        return std::nullopt;
    }
    return std::string(text);
}

}  // namespace

std::optional<std::string> percentDecode(std::string_view text) {
    // GLib stops at a NUL: the rest of the text would silently go.
    if (text.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string copy(text);
    CharPtr decoded(g_uri_unescape_string(copy.c_str(), nullptr));
    if (!decoded) {
        return std::nullopt;
    }
    return std::string(decoded.get());
}

std::string percentEncode(std::string_view text, const char* kept) {
    std::string encoded;
    // GLib reads up to the first NUL, so each NUL byte is written here between the pieces.
    while (true) {
        const size_t nul = text.find('\0');
        const std::string piece(text.substr(0, nul));
        const CharPtr escaped(g_uri_escape_string(piece.c_str(), kept, FALSE));
        encoded += escaped.get();
        if (nul == std::string_view::npos) {
            return encoded;
        }
        encoded += "%00";
        text.remove_prefix(nul + 1);
    }
}

std::optional<Url> Url::parse(std::string_view text) {
    // GLib stops at a NUL: "https://a.example\0.studio" would be read as another host.
    if (text.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string input(text);
    UriPtr uri(g_uri_parse(input.c_str(), kFlags, nullptr));
    if (!uri) {
        const std::string escaped = escapeStrayPercents(input);
        if (escaped == input) {
            return std::nullopt;
        }
        auto url = parse(escaped);
        // The URL keeps the text as it came, unless GUri had more to change in it.
        if (url && url->text_ == escaped) {
            url->text_ = input;
        }
        return url;
    }
    Url url;
    // GUri lowercases the scheme, which is the text before the first ":" of a string that
    // parsed as absolute; the text keeps it as written.
    const std::string writtenScheme = input.substr(0, input.find(':'));
    url.scheme_ = g_uri_get_scheme(uri.get());
    url.host_ = optionalText(g_uri_get_host(uri.get()));
    const int port = g_uri_get_port(uri.get());
    if (port >= 0) {
        url.port_ = port;
    }
    url.path_ = g_uri_get_path(uri.get());
    if (startsLikeAnAuthority(g_uri_get_host(uri.get()), url.path_)) {
        return std::nullopt;
    }
    url.query_ = optionalText(g_uri_get_query(uri.get()));
    url.fragment_ = optionalText(g_uri_get_fragment(uri.get()));
    CharPtr normalised(g_uri_to_string(uri.get()));
    // GUri does not always write out what it read: an IP literal holding a "%" comes back
    // without its brackets, as text that reads as another URL or none. Only text that
    // reads back as itself makes a URL.
    const UriPtr again(g_uri_parse(normalised.get(), kFlags, nullptr));
    const CharPtr againText(again ? g_uri_to_string(again.get()) : nullptr);
    if (!againText || std::string_view(againText.get()) != normalised.get()) {
        return std::nullopt;
    }
    const std::string_view rest(normalised.get());
    url.text_ = writtenScheme + std::string(rest.substr(rest.find(':')));
    return url;
}

std::optional<Url> Url::resolve(std::string_view reference) const {
    if (reference.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string ref = escapeStrayPercents(reference);
    const UriPtr base(g_uri_parse(escapeStrayPercents(text_).c_str(), kFlags, nullptr));
    if (!base) {
        return std::nullopt;
    }
    const UriPtr resolved(g_uri_parse_relative(base.get(), ref.c_str(), kFlags, nullptr));
    if (!resolved) {
        return std::nullopt;
    }
    // As in parse(); GLib 2.74 would not even write such a URL out.
    if (startsLikeAnAuthority(g_uri_get_host(resolved.get()), g_uri_get_path(resolved.get()))) {
        return std::nullopt;
    }
    const CharPtr text(g_uri_to_string(resolved.get()));
    return text ? parse(text.get()) : std::nullopt;
}

std::string Url::path() const {
    std::string decoded = percentDecode(path_).value_or(path_);
    if (decoded.size() > 1 && decoded.back() == '/') {
        decoded.pop_back();
    }
    return decoded;
}

std::optional<Url> Url::origin() const {
    if (!host_) {
        return std::nullopt;
    }
    UriPtr uri(g_uri_build(kFlags, scheme_.c_str(), nullptr, host_->c_str(), port_.value_or(-1), "",
                           nullptr, nullptr));
    CharPtr text(g_uri_to_string(uri.get()));
    return parse(text.get());
}

std::optional<Url> Url::withQuery(const std::optional<std::string>& encodedQuery) const {
    // The normalised text has no "?" or "#" before its query and fragment.
    std::string text = text_.substr(0, text_.find_first_of("?#"));
    if (encodedQuery) {
        text += "?" + *encodedQuery;
    }
    if (fragment_) {
        text += "#" + *fragment_;
    }
    return parse(text);
}

}  // namespace quorla
