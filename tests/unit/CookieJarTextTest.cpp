/*
 * Covers the text form of a cookie jar: a round trip through write and read, the reading of single
 * entries, and whole texts that give no cookies. The current time is handed to read as an
 * argument, so expiry is judged against a fixed clock and the results do not depend on when the
 * tests run.
 */
#include "core/CookieJarText.h"

#include <gtest/gtest.h>

namespace quorla {
namespace {

// Expiry must lie strictly after this: an entry with 1800000100 is kept, one with exactly
// 1800000000 is dropped.
constexpr std::int64_t now = 1800000000;

TEST(CookieJarText, WhatIsWrittenReadsBackTheSame) {
    // The quote in the value must be escaped in the JSON, while the space and semicolon must pass
    // through unchanged.
    Cookie strict{"studio_visitor", "a b;c\"", ".example.org", "/books",
                  now + 60,         true,      true,           Cookie::SameSite::strict};
    // An empty value and an expiry only one past now must both survive.
    Cookie none{"theme", "", "example.org", "/", now + 1, false, false, Cookie::SameSite::none};
    const std::vector<Cookie> jar{strict, none};
    EXPECT_EQ(CookieJarText::read(CookieJarText::write(jar), now), jar);
}

TEST(CookieJarText, EachCookieIsReadFieldByField) {
    struct Case {
        const char* entry;
        // The cookie read, as name=value;domain;path;secure;httpOnly;sameSite; empty: dropped.
        const char* read;
    };
    // Name, domain and a whole-number expiry are required, and a missing or wrongly typed one
    // drops the entry. The other fields fall back instead: in the third entry a numeric value, an
    // array path, "yes" and "sometimes" give an empty value, "/", 0 and 1.
    const Case cases[] = {
        {R"({"name":"a","value":"1","domain":"d","path":"/p","expires":1800000100,"secure":true,
             "httpOnly":true,"sameSite":"strict"})",
         "a=1;d;/p;1;1;2"},
        {R"({"name":"a","domain":"d","expires":1800000100})", "a=;d;/;0;0;1"},
        {R"({"name":"a","value":5,"domain":"d","path":[],"expires":1800000100,"secure":"yes",
             "sameSite":"sometimes"})",
         "a=;d;/;0;0;1"},
        {R"({"name":"a","value":"1","domain":"d"})", ""},
        {R"({"name":"a","value":"1","domain":"d","expires":"1800000100"})", ""},
        {R"({"name":"a","value":"1","domain":"d","expires":1800000100.5})", ""},
        {R"({"name":"a","value":"1","domain":"d","expires":1800000000})", ""},
        {R"({"name":"","value":"1","domain":"d","expires":1800000100})", ""},
        {R"({"name":"a","value":"1","expires":1800000100})", ""},
        {R"({"name":7,"value":"1","domain":"d","expires":1800000100})", ""},
        {R"(["a","1","d"])", ""},
        {R"(null)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const auto cookies =
            CookieJarText::read(std::string(R"({"version":1,"cookies":[)") + c.entry + "]}", now);
        std::string read;
        for (const Cookie& cookie : cookies) {
            read = cookie.name + "=" + cookie.value + ";" + cookie.domain + ";" + cookie.path +
                   ";" + std::to_string(cookie.secure) + ";" + std::to_string(cookie.httpOnly) +
                   ";" + std::to_string(static_cast<int>(cookie.sameSite));
        }
        EXPECT_EQ(read, c.read);
    }
}

TEST(CookieJarText, TextThatIsNoJarGivesNoCookies) {
    const std::string cookieEntry = R"({"name":"a","value":"1","domain":"d","expires":1800000100})";
    // Where a text carries the valid entry, an empty result shows that the whole text was refused,
    // not just one cookie.
    const std::string cases[] = {
        "",
        "not json",
        "[" + cookieEntry + "]",
        R"({"cookies":{"a":1}})",
        R"({"cookies":[)" + cookieEntry,
        R"({"cookies":[)" + cookieEntry + R"(],"deep":)" + std::string(100000, '[') +
            std::string(100000, ']') + "}",
        R"({"cookies":[)" + cookieEntry + R"(],"padding":")" +
            std::string(CookieJarText::maxSize, 'x') + R"("})",
    };
    for (const std::string& text : cases) {
        // Some texts run past 100000 characters, so the trace shows only their start.
        SCOPED_TRACE(text.substr(0, 80));
        EXPECT_TRUE(CookieJarText::read(text, now).empty());
    }
    // Brackets inside a value are text, not nesting.
    const std::string bracketed =
        R"({"cookies":[{"name":"a","value":"[[[[{{{{\"]]","domain":"d","expires":1800000100}]})";
    ASSERT_EQ(CookieJarText::read(bracketed, now).size(), 1u);
    EXPECT_EQ(CookieJarText::read(bracketed, now)[0].value, "[[[[{{{{\"]]");
}

}  // namespace
}  // namespace quorla
