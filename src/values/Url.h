#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorla {

// An absolute URL (RFC 3986), parsed once. The text keeps its percent-encoding so
// that "%2F" stays distinct from "/", and its letter case as written; the scheme is
// case-insensitive, so the rules read it in lower case ("HTTPS" is "https").
class Url {
public:
    // Parses an absolute URL (one with a scheme); none when the text is not one.
    static std::optional<Url> parse(std::string_view text);

    // Resolves a reference against this URL by RFC 3986 and gives the absolute result.
    std::optional<Url> resolve(std::string_view reference) const;

    // The absolute form.
    const std::string& string() const { return text_; }
    // The scheme in lower case, however it was written.
    const std::string& scheme() const { return scheme_; }
    // The host as written (without port or brackets), none when the URL has no
    // authority; an authority with nothing in it gives the empty host.
    const std::optional<std::string>& host() const { return host_; }
    std::optional<int> port() const { return port_; }
    // The percent-decoded path, without a trailing "/" unless it is the root "/";
    // empty when the URL has no path.
    std::string path() const;
    // The path as written, still percent-encoded.
    const std::string& encodedPath() const { return path_; }
    // The query as written (without "?"), none when there is no "?".
    const std::optional<std::string>& query() const { return query_; }
    const std::optional<std::string>& fragment() const { return fragment_; }

    // Scheme, host and port only, e.g. "http://127.0.0.1:8080".
    std::optional<Url> origin() const;
    // The same URL with another query, given already encoded; none removes it.
    std::optional<Url> withQuery(const std::optional<std::string>& encodedQuery) const;

    friend bool operator==(const Url& a, const Url& b) { return a.text_ == b.text_; }

private:
    Url() = default;
    std::string text_;
    std::string scheme_;
    std::optional<std::string> host_;
    std::optional<int> port_;
    std::string path_;
    std::optional<std::string> query_;
    std::optional<std::string> fragment_;
};

// Decodes %XX escapes; none when an escape is malformed or decodes to NUL.
std::optional<std::string> percentDecode(std::string_view text);
// Writes every byte as %XX (upper-case hex) except the unreserved characters
// (A-Z a-z 0-9 - . _ ~) and those listed in kept.
std::string percentEncode(std::string_view text, const char* kept = nullptr);

}  // namespace quorla
