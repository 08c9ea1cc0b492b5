#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "values/Url.h"

// Links of the application's own scheme, which name pages of the site: the host
// position holds the path's first segment, so quorla://books/abc?tab=notes stands for
// the site path /books/abc?tab=notes.
namespace quorla::DeepLink {

inline constexpr std::string_view scheme = "quorla";

// The site path (with the query, if any) that a link stands for; none for another
// scheme, no or an empty host, a reserved host, or an API path.
std::optional<std::string> path(const Url& url);

// "/books/<book>" for a path inside one book, none otherwise. Two paths with the same
// prefix belong to the same book.
std::optional<std::string> bookPrefix(std::string_view path);

}  // namespace quorla::DeepLink
