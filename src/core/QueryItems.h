#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorla {

struct QueryItem {
    std::string name;
    // None for an item written without "=".
    std::optional<std::string> value;

    friend bool operator==(const QueryItem&, const QueryItem&) = default;
};

// The items of a URL query: split at "&", each at its first "=", names and values
// percent-decoded ("+" stays "+").
namespace QueryItems {

std::vector<QueryItem> parse(const std::optional<std::string>& query);
// Joins the items with "&". Names and values are percent-encoded except for the
// characters a query may hold as they are; "&" is always encoded and "=" in names, so
// that parse() gives the same items back.
std::string write(const std::vector<QueryItem>& items);
// The value of the first item with the name, if that item has one.
std::optional<std::string> firstValue(const std::vector<QueryItem>& items, std::string_view name);

}  // namespace QueryItems
}  // namespace quorla
