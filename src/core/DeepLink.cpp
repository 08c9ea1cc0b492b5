#include "core/DeepLink.h"

#include <glib.h>

#include <array>
#include <memory>
#include <vector>

#include "core/DesktopNotifications.h"
#include "glib/GText.h"

namespace quorla::DeepLink {
namespace {

// Hosts that are not the first segment of a page: the sign-in callback comes back
// under "signed-in".
constexpr std::array<std::string_view, 1> reserved = {"signed-in"};

std::vector<std::string_view> split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find_first_of(separators, start), text.size());
        if (end > start) {
            pieces.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return pieces;
}

bool isApiPath(std::string_view path) {
    return path == "/api" || path.starts_with("/api/");
}

// The path a browser engine finally requests for a site path: backslashes count as
// slashes and "." and ".." segments (also written %2e) are applied. Without this,
// /books/%2E%2E/api/... would pass the API test and then load an API path.
std::string requestedPath(std::string_view sitePath) {
    const std::string_view withoutQuery = sitePath.substr(0, sitePath.find('?'));
    std::vector<std::string> segments;
    for (std::string_view segment : split(withoutQuery, "/\\")) {
        const std::string lower = glib::asciiLowercase(segment);
        if (lower == "." || lower == "%2e") {
            continue;
        }
        if (lower == ".." || lower == ".%2e" || lower == "%2e." || lower == "%2e%2e") {
            if (!segments.empty()) {
                segments.pop_back();
            }
            continue;
        }
        segments.emplace_back(segment);
    }
    std::string path;
    for (const auto& segment : segments) {
        path += "/" + segment;
    }
    return path.empty() ? "/" : path;
}

}  // namespace

std::optional<std::string> path(const Url& url) {
    if (url.scheme() != scheme) {
        return std::nullopt;
    }
    // The rules judge the page the link names, so they see its host and path decoded, as a
    // browser engine will request them: "api%2Fbooks" is the API. What does not decode (a
    // broken escape, a NUL) names no page.
    const auto host = url.host() ? percentDecode(*url.host()) : std::nullopt;
    if (!host || host->empty() || !percentDecode(url.encodedPath())) {
        return std::nullopt;
    }
    // The host position holds the first segment of the page, however the link spelled it.
    const std::string segment = glib::asciiLowercase(host->substr(0, host->find_first_of("/?#\\")));
    for (const auto word : reserved) {
        if (segment == word) {
            return std::nullopt;
        }
    }
    const std::string candidate = "/" + *host + url.path();
    if (!DesktopNotifications::isSitePath(candidate) || isApiPath(candidate) ||
        isApiPath(requestedPath(candidate))) {
        return std::nullopt;
    }
    if (url.query()) {
        return candidate + "?" + *url.query();
    }
    return candidate;
}

std::optional<std::string> bookPrefix(std::string_view path) {
    const auto pieces = split(path, "/");
    if (pieces.size() < 2 || pieces[0] != "books") {
        return std::nullopt;
    }
    const auto parts = split(pieces[1], "?");
    const std::string_view book = parts.empty() ? pieces[1] : parts.front();
    return "/books/" + std::string(book);
}

}  // namespace quorla::DeepLink
