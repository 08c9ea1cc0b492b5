/*
 * Checks that cookies keep their fields when converted to libsoup's form and back, and that a
 * cookie database on disk can be read and then deleted. The first test needs no jar object, since
 * toSoup and fromSoup are static. The second has libsoup write a real database in a temporary
 * folder, reads it through the jar, and clears up in the fixture.
 */
#include "gtk/GtkCookieJar.h"

#include <glib/gstdio.h>
#include <gtest/gtest.h>

#include "glib/GObjectRef.h"
#include "glib/GUniquePtr.h"

namespace quorla::gtk {
namespace {

// A month from now: the engine's file keeps no cookie for more than its own limit.
const std::int64_t later = g_get_real_time() / G_USEC_PER_SEC + 30 * 24 * 3600;

TEST(GtkCookieJar, EveryFieldCrossesToTheEngineAndBack) {
    // Between them the rows cover each SameSite value, a domain with and without a leading dot, an
    // empty value, one with a space, and a missing expiry, which must come back as none.
    const Cookie cases[] = {
        {"studio_visitor", "v", "127.0.0.1", "/", later, false, true, Cookie::SameSite::lax},
        {"a", "", ".example.org", "/books", later, true, false, Cookie::SameSite::strict},
        {"b", "x y", "example.org", "/", later, true, true, Cookie::SameSite::none},
        {"open_panel", "s", "127.0.0.1", "/", std::nullopt, false, true, Cookie::SameSite::lax},
    };
    for (const Cookie& cookie : cases) {
        SCOPED_TRACE(cookie.name);
        SoupCookie* soup = GtkCookieJar::toSoup(cookie);
        EXPECT_EQ(GtkCookieJar::fromSoup(soup), cookie);
        soup_cookie_free(soup);
    }
}

// The file an earlier version kept the jar in, as the engine writes it (libsoup's database).
class GtkCookieJarFileTest : public testing::Test {
protected:
    GtkCookieJarFileTest() : folder_(g_dir_make_tmp("cookie-jar-XXXXXX", nullptr)) {}
    ~GtkCookieJarFileTest() override {
        // The folder can only be removed once empty, so the database and any journal SQLite left
        // beside it go first.
        g_remove(file_.c_str());
        g_remove((file_ + "-journal").c_str());
        g_rmdir(folder_.get());
    }

    // Declaration order matters: file_ is built from folder_, and jar_ from session_ and file_.
    glib::GUniquePtr<char> folder_;
    std::string file_ = std::string(folder_.get()) + "/cookies.sqlite";
    glib::GObjectRef<WebKitNetworkSession> session_ =
        glib::GObjectRef<WebKitNetworkSession>::adopt(webkit_network_session_new_ephemeral());
    GtkCookieJar jar_{session_.get(), file_};
};

TEST_F(GtkCookieJarFileTest, TheFileIsReadWithoutChangingItThenRemoved) {
    EXPECT_FALSE(jar_.readPrivateFile()) << "no file";
    {
        // The inner scope releases this writing jar before the file is read below.
        const auto written =
            glib::GObjectRef<SoupCookieJar>::adopt(soup_cookie_jar_db_new(file_.c_str(), FALSE));
        for (const Cookie& cookie : {Cookie{"studio_visitor", "v", "127.0.0.1", "/", later, false,
                                            true, Cookie::SameSite::lax},
                                     Cookie{"theme", "dark", "127.0.0.1", "/", later, false, false,
                                            Cookie::SameSite::strict}}) {
            // The jar takes ownership of the added cookie, so nothing frees it here, unlike in the
            // round trip above.
            soup_cookie_jar_add_cookie(written.get(), GtkCookieJar::toSoup(cookie));
        }
    }
    const auto read = jar_.readPrivateFile();
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ(jar_.readPrivateFile(), read) << "read only: read again the same";
    for (const Cookie& cookie : *read) {
        EXPECT_TRUE(cookie.name == "studio_visitor"
                        ? cookie.value == "v" && cookie.httpOnly
                        : cookie.value == "dark" && cookie.sameSite == Cookie::SameSite::strict)
            << cookie.name;
        EXPECT_EQ(cookie.expires, later);
    }

    jar_.removePrivateFile();
    EXPECT_FALSE(g_file_test(file_.c_str(), G_FILE_TEST_EXISTS));
    EXPECT_FALSE(jar_.readPrivateFile());
}

}  // namespace
}  // namespace quorla::gtk
