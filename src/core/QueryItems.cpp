#include "core/QueryItems.h"

#include <algorithm>

#include "values/Url.h"

namespace quorla::QueryItems {
namespace {

// What a query may hold as it is (RFC 3986 sub-delimiters, ":", "@", "/" and "?") besides
// the unreserved characters, less "&", which ends an item, and for names "=", which ends the name.
constexpr const char* keptInNames = "!$'()*+,;:@/?";
constexpr const char* keptInValues = "!$'()*+,;=:@/?";

std::string encode(std::string_view text, bool isName) {
    return percentEncode(text, isName ? keptInNames : keptInValues);
}

std::string decode(std::string_view text) {
    // A malformed escape is kept as written rather than losing the item.
    return percentDecode(text).value_or(std::string(text));
}

}  // namespace

std::vector<QueryItem> parse(const std::optional<std::string>& query) {
    std::vector<QueryItem> items;
    if (!query) {
        return items;
    }
    std::string_view rest(*query);
    while (true) {
        const size_t end = rest.find('&');
        const std::string_view piece = rest.substr(0, end);
        const size_t equals = piece.find('=');
        if (equals == std::string_view::npos) {
            items.push_back({decode(piece), std::nullopt});
        } else {
            items.push_back({decode(piece.substr(0, equals)), decode(piece.substr(equals + 1))});
        }
        if (end == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(end + 1);
    }
    return items;
}

std::string write(const std::vector<QueryItem>& items) {
    std::string query;
    for (const auto& item : items) {
        if (!query.empty() || &item != &items.front()) {
            query.push_back('&');
        }
        query += encode(item.name, true);
        if (item.value) {
            query.push_back('=');
            query += encode(*item.value, false);
        }
    }
    return query;
}

std::optional<std::string> firstValue(const std::vector<QueryItem>& items, std::string_view name) {
    const auto found = std::find_if(items.begin(), items.end(),
                                    [&](const QueryItem& item) { return item.name == name; });
    if (found == items.end()) {
        return std::nullopt;
    }
    return found->value;
}

}  // namespace quorla::QueryItems
