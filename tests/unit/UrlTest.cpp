#include "values/Url.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <string>

namespace quorla {
namespace {

// The text stays as written; the scheme, which is case-insensitive, reads in lower case.
TEST(Url, KeepsTheTextAsWrittenAndTheEncodedPath) {
    const auto url = Url::parse("HTTPS://WWW.Example.COM:8080/a%2Fb/c/?q=1&x#frag");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme(), "https");
    EXPECT_EQ(Url::parse("Mailto:a@example.com")->scheme(), "mailto");
    EXPECT_EQ(url->host(), "WWW.Example.COM");
    EXPECT_EQ(url->port(), 8080);
    EXPECT_EQ(url->encodedPath(), "/a%2Fb/c/");
    EXPECT_EQ(url->path(), "/a/b/c");
    EXPECT_EQ(url->query(), "q=1&x");
    EXPECT_EQ(url->fragment(), "frag");
    EXPECT_EQ(url->string(), "HTTPS://WWW.Example.COM:8080/a%2Fb/c/?q=1&x#frag");
}

TEST(Url, ParsesOnlyAbsoluteUrls) {
    struct Case {
        const char* text;
        bool parses;
        bool hasHost;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080", true, true},
        {"127.0.0.1:8080", false, false},
        {"localhost:8080", true, false},  // the scheme "localhost", no host
        {"/books", false, false},
        {"", false, false},
        {"mailto:a@example.com", true, false},
        {"about:blank", true, false},
        {"http://h/%zz", true, true},  // a stray "%" stands for itself, as in browsers
        {"http://h:99999/", false, false},
        {"quorla:///x", true, true},  // an authority with an empty host
        // Dot segments that leave "//" at the start of a path without an authority.
        {"x:a/..//b", false, false},
        // Newer GLib writes such a path with "/." in front: the same text is still no URL.
        {"x:/.//b", false, false},
        {"x:/./b", true, false},
        {"Q:LOURA/..///Books/a%2F%2e.b", false, false},
        {"quorla:/..//books/1?code=x", false, false},
        {"x:a/../b", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto url = Url::parse(c.text);
        EXPECT_EQ(url.has_value(), c.parses);
        if (url) {
            EXPECT_EQ(url->host().has_value(), c.hasHost);
        }
    }
}

TEST(Url, PathIsDecodedWithoutTrailingSlash) {
    struct Case {
        const char* text;
        const char* path;
    };
    const Case cases[] = {
        {"http://h", ""},
        {"http://h/", "/"},
        {"http://h/books/", "/books"},
        {"http://h/a%20b", "/a b"},
        {"http://h/studio//", "/studio/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Url::parse(c.text)->path(), c.path);
    }
}

TEST(Url, QueryPresentEvenWhenEmpty) {
    EXPECT_EQ(Url::parse("http://h/x?")->query(), "");
    EXPECT_FALSE(Url::parse("http://h/x")->query());
}

TEST(Url, ResolvesReferences) {
    const auto base = *Url::parse("http://h:8/a/b?q");
    struct Case {
        const char* reference;
        const char* result;
    };
    const Case cases[] = {
        {"/books", "http://h:8/books"},
        {"/books?tab=2", "http://h:8/books?tab=2"},
        {"books", "http://h:8/a/books"},
        {"//elsewhere/x", "http://elsewhere/x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reference);
        const auto resolved = base.resolve(c.reference);
        ASSERT_TRUE(resolved);
        EXPECT_EQ(resolved->string(), c.result);
    }
}

// A path that dot segments leave starting with "//" and no host would read as a host once
// written out: no URL, and no complaint from GLib on the way.
TEST(Url, ResolvingToAHostlessDoubleSlashPathGivesNone) {
    int criticals = 0;
    const guint handler = g_log_set_handler(
        "GLib", G_LOG_LEVEL_CRITICAL,
        [](const gchar*, GLogLevelFlags, const gchar*, gpointer count) {
            ++*static_cast<int*>(count);
        },
        &criticals);
    for (const char* reference : {"..//b", "a/..//b", "/..//b", "/.//b", ".//b"}) {
        SCOPED_TRACE(reference);
        EXPECT_FALSE(Url::parse("x:a")->resolve(reference));
    }
    g_log_remove_handler("GLib", handler);
    EXPECT_EQ(criticals, 0);
}

// The engine, as browsers do, keeps a "%" that starts no escape; such a URL is the URL it
// reads as, kept as written.
TEST(Url, StrayPercentSignsStandForThemselves) {
    struct Case {
        const char* text;
        const char* written;  // as the URL writes itself
        const char* path;
        const char* query;
    };
    const Case cases[] = {
        {"http://h/books/x?q=50%", "http://h/books/x?q=50%", "/books/x", "q=50%25"},
        {"http://h/50%/x%2", "http://h/50%/x%2", "/50%/x%2", nullptr},
        {"http://h/x#50%", "http://h/x#50%", "/x", nullptr},
        // GUri writes "%41" as "A": the text is no longer as it came, so it is all GUri's.
        {"http://h/a%41%?%%20", "http://h/aA%25?%25%20", "/aA%", "%25%20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto url = Url::parse(c.text);
        ASSERT_TRUE(url);
        EXPECT_EQ(url->string(), c.written);
        EXPECT_EQ(url->path(), c.path);
        EXPECT_EQ(url->query(), c.query ? std::optional<std::string>(c.query) : std::nullopt);
    }
    const auto base = Url::parse("http://h/a/b?q=50%");
    ASSERT_TRUE(base);
    // What a reference resolves to is written by GUri.
    EXPECT_EQ(base->resolve("c?d=%")->string(), "http://h/a/c?d=%25");
    EXPECT_EQ(base->resolve("#top")->string(), "http://h/a/b?q=50%25#top");
    EXPECT_EQ(base->withQuery("x=1")->string(), "http://h/a/b?x=1");
    EXPECT_EQ(Url::parse("http://h/books/x?q=50%"), Url::parse("http://h/books/x?q=50%"));
}

// GUri writes an IP literal holding a "%" (a zone, as in "[::1%25eth0]") without its
// escape or its brackets, as text that reads as no URL: what a URL writes must read back as
// itself, or it is none.
TEST(Url, TextThatDoesNotReadBackAsItselfMakesNoUrl) {
    for (const char* text :
         {"http://[:%2:1]:8080/a%2Fb", "http://[:%25:1]/", "http://[::1%25eth0]/"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Url::parse(text));
    }
    for (const char* text : {"http://[::1]:8080/books", "http://[::1]/x?q=50%"}) {
        SCOPED_TRACE(text);
        const auto url = Url::parse(text);
        ASSERT_TRUE(url);
        EXPECT_EQ(Url::parse(url->string()), url);
    }
}

// GLib reads text up to a NUL: cut there, a string would name another URL than it holds.
TEST(Url, ANulByteAnywhereMakesNoUrl) {
    using namespace std::string_literals;
    for (const auto& text : {"https://a.example\0.studio/books"s, "http://h/books\0/../x"s,
                             "http://h/x?q=\0"s, "\0http://h/"s}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Url::parse(text));
        EXPECT_FALSE(Url::parse("http://h/")->resolve(text));
    }
    EXPECT_FALSE(Url::parse("http://h/")->resolve("/a\0b"s));
    EXPECT_FALSE(percentDecode("a\0b"s));
    EXPECT_FALSE(percentDecode("a%00b"));
    EXPECT_EQ(percentDecode("a%20b"), "a b");
}

TEST(Url, OriginKeepsSchemeHostAndPort) {
    EXPECT_EQ(Url::parse("http://127.0.0.1:8080/a?b#c")->origin()->string(),
              "http://127.0.0.1:8080");
    EXPECT_EQ(Url::parse("https://h/a")->origin()->string(), "https://h");
    EXPECT_FALSE(Url::parse("mailto:x@y")->origin());
}

}  // namespace
}  // namespace quorla
