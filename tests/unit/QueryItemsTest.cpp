/*
 * Pins how a query string is split into name and value items, how items are written back, and how
 * a URL takes a new query. An item without "=" has no value, which is kept apart from an empty
 * value in both directions. Parsing and writing are checked against each other, so a change to one
 * usually needs the other.
 */
#include "core/QueryItems.h"

#include <gtest/gtest.h>

#include "values/Url.h"

namespace quorla {
namespace {

TEST(QueryItems, ParsesNamesAndValues) {
    using Items = std::vector<QueryItem>;
    struct Case {
        std::optional<std::string> query;
        Items items;
    };
    // No query gives no items, while an empty query gives one item with an empty name. Only the
    // first "=" splits, so "next=/a?b=c=d" has the value "/a?b=c=d". A plus sign stays a plus and
    // is not read as a space.
    const Case cases[] = {
        {std::nullopt, {}},
        {"", {{"", std::nullopt}}},
        {"a=1&b=2", {{"a", "1"}, {"b", "2"}}},
        {"code", {{"code", std::nullopt}}},
        {"code=", {{"code", ""}}},
        {"next=/a?b=c=d", {{"next", "/a?b=c=d"}}},
        {"a%20b=c%2Fd&e+f=g+h", {{"a b", "c/d"}, {"e+f", "g+h"}}},
        {"x=%zz", {{"x", "%zz"}}},
        {"a=1&&b", {{"a", "1"}, {"", std::nullopt}, {"b", std::nullopt}}},
        // Escapes cut short, or decoding to NUL, are kept as written; other bytes are decoded
        // whether or not they make UTF-8.
        {"x=%&y=%4&z=%00&%=1", {{"x", "%"}, {"y", "%4"}, {"z", "%00"}, {"%", "1"}}},
        {"x=%FF%c3&%41=b", {{"x", "\xFF\xC3"}, {"A", "b"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query.value_or("(none)"));
        EXPECT_EQ(QueryItems::parse(c.query), c.items);
    }
}

TEST(QueryItems, WritesWhatParsesBack) {
    using Items = std::vector<QueryItem>;
    struct Case {
        Items items;
        std::string query;
    };
    // Names escape "=" and values don't: {"a=b", "c=d"} becomes "a%3Db=c=d", which still splits in
    // the right place.
    const Case cases[] = {
        {{{"ref", "menu"}, {"next", "/api/desktop/handoff?challenge=abc-_"}},
         "ref=menu&next=/api/desktop/handoff?challenge=abc-_"},
        {{{"error", "terms-required"}, {"next", "/books/42"}},
         "error=terms-required&next=/books/42"},
        {{{"a&b", "c&d"}}, "a%26b=c%26d"},
        {{{"a=b", "c=d"}}, "a%3Db=c=d"},
        {{{"q", "a b#c%"}}, "q=a%20b%23c%25"},
        {{{"q", "+!$'()*,;:@"}}, "q=+!$'()*,;:@"},
        {{{"flag", std::nullopt}, {"e", ""}}, "flag&e="},
        {{{"word", "é"}}, "word=%C3%A9"},
        {{{"bytes", "\xFF\xC3\x7F"}}, "bytes=%FF%C3%7F"},
        {{{"q", "[]{}|\\^`\"<> "}}, "q=%5B%5D%7B%7D%7C%5C%5E%60%22%3C%3E%20"},
        {{{"a+b?c/d:e@f", "g"}}, "a+b?c/d:e@f=g"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(QueryItems::write(c.items), c.query);
        EXPECT_EQ(QueryItems::parse(c.query), c.items);
    }
}

TEST(QueryItems, WritesANulByteAsAnEscape) {
    // The lengths are given because a plain literal would end at the NUL. This case stands outside
    // the round trip: parsing keeps "%00" as written.
    EXPECT_EQ(QueryItems::write({{std::string("a\0b", 3), std::string("\0", 1)}}), "a%00b=%00");
}

TEST(QueryItems, FirstValueIsTheFirstItemsValue) {
    const auto items = QueryItems::parse("code&code=2&error=x");
    // A later "code=2" is not used as a fallback, so a caller can't tell this result from a
    // missing name.
    EXPECT_EQ(QueryItems::firstValue(items, "code"), std::nullopt) << "the first has no value";
    EXPECT_EQ(QueryItems::firstValue(items, "error"), "x");
    EXPECT_EQ(QueryItems::firstValue(items, "missing"), std::nullopt);
}

TEST(Url, WithQueryKeepsEverythingElse) {
    // The escaped slash must stay "%2F", since decoding it would change the path. Passing no query
    // removes the "?" too.
    const auto url = *Url::parse("http://h:8/a%2Fb?old=1#frag");
    EXPECT_EQ(url.withQuery("new=2")->string(), "http://h:8/a%2Fb?new=2#frag");
    EXPECT_EQ(url.withQuery(std::nullopt)->string(), "http://h:8/a%2Fb#frag");
    EXPECT_EQ(Url::parse("http://h")->withQuery("x=1")->string(), "http://h?x=1");
}

}  // namespace
}  // namespace quorla
