// The sign-in outlives a run: sealed in the user's keyring where one answers, in the private
// file where none does. Each launch is a run of this test program of its own, as launches of
// the studio are; the disabled tests are those launches. The keyring is a GNOME Keyring of
// the test's own on its private bus, started and ended by the tests below.
#include <glib/gstdio.h>
#include <gtest/gtest.h>
#include <libsecret/secret.h>
#include <signal.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <set>

#include "HomeFiles.h"
#include "KeyringDaemon.h"
#include "MainLoop.h"
#include "SilentKeyring.h"
#include "StudioHarness.h"
#include "StudioLog.h"
#include "Subprocess.h"
#include "config/StudioConfig.h"
#include "glib/GObjectRef.h"
#include "glib/GUniquePtr.h"

namespace quorla::e2e {
namespace {

// A page's own cookie, kept for an hour, whose value the launches are told.
constexpr const char* draftVariable = "QUORLA_E2E_DRAFT";
// The process of the test's keyring, which a launch continues once stopped.
constexpr const char* keyringVariable = "QUORLA_E2E_KEYRING";

const std::string applicationId(config::applicationId);

std::string privateCookieFile() {
    const glib::GUniquePtr<char> path(g_build_filename(g_get_user_data_dir(), applicationId.c_str(),
                                                       "webkit", "cookies.sqlite", nullptr));
    return path.get();
}

// What the keyring holds for the studio showing the test's site, read as the user's own tools
// would find it: by the application and the site.
std::string sealedJar() {
    SecretSchema* schema = secret_schema_new(
        (applicationId + ".Cookies").c_str(), SECRET_SCHEMA_NONE, "application",
        SECRET_SCHEMA_ATTRIBUTE_STRING, "origin", SECRET_SCHEMA_ATTRIBUTE_STRING, nullptr);
    const std::string origin = Url::parse(StudioHarness::siteUrl(""))->origin()->string();
    const glib::GUniquePtr<char> text(
        secret_password_lookup_sync(schema, nullptr, nullptr, "application", applicationId.c_str(),
                                    "origin", origin.c_str(), nullptr));
    secret_schema_unref(schema);
    return text ? text.get() : "";
}

// The value of a cookie the request carried, or "".
std::string cookieValue(const fixture::RecordedRequest& request, const std::string& name) {
    const auto header = request.headers.find("cookie");
    if (header == request.headers.end()) {
        return "";
    }
    const std::string& cookies = header->second;
    const size_t at = cookies.find(name + "=");
    if (at == std::string::npos) {
        return "";
    }
    const size_t start = at + name.size() + 1;
    return cookies.substr(start, cookies.find(';', start) - start);
}

// Launches the studio and gives the first request for My Books of the launch, before anything
// the launch's own pages set.
std::optional<fixture::RecordedRequest> launchToMyBooks(StudioHarness& studio) {
    studio.launch();
    if (!waitUntil([&] { return studio.windows().size() == 1; }) ||
        !StudioHarness::waitForPage(*studio.windows().front(), "/books")) {
        return std::nullopt;
    }
    return StudioHarness::requestsFor("/books").front();
}

// Sets the page's own cookie, then waits until the keyring holds it.
void setDraftAndWaitForTheSeal(StudioWindowController& window, const std::string& draft) {
    StudioHarness::evaluate(window, "document.cookie = 'draft=" + draft + "; max-age=3600'");
    ASSERT_TRUE(waitUntil([&] {
        static gint64 lastLook = 0;
        if (g_get_monotonic_time() - lastLook < 200000) {
            return false;
        }
        lastLook = g_get_monotonic_time();
        return sealedJar().find(draft) != std::string::npos;
    })) << sealedJar();
}

// What the engine's jar holds, by name.
std::map<std::string, std::string> engineCookies(StudioHarness& studio) {
    struct Look {
        bool done = false;
        std::map<std::string, std::string> cookies;
    };
    auto look = std::make_shared<Look>();
    webkit_cookie_manager_get_all_cookies(
        webkit_network_session_get_cookie_manager(
            studio.application().windowSystem()->networkSession()),
        nullptr,
        [](GObject* manager, GAsyncResult* result, gpointer data) {
            const std::unique_ptr<std::shared_ptr<Look>> asked(
                static_cast<std::shared_ptr<Look>*>(data));
            GList* cookies = webkit_cookie_manager_get_all_cookies_finish(
                WEBKIT_COOKIE_MANAGER(manager), result, nullptr);
            for (GList* item = cookies; item != nullptr; item = item->next) {
                auto* cookie = static_cast<SoupCookie*>(item->data);
                (*asked)->cookies[soup_cookie_get_name(cookie)] = soup_cookie_get_value(cookie);
            }
            g_list_free_full(cookies, reinterpret_cast<GDestroyNotify>(soup_cookie_free));
            (*asked)->done = true;
        },
        new std::shared_ptr<Look>(look));
    waitUntil([&] { return look->done; });
    return look->cookies;
}

// The last change is sealed as the application quits, before its second is up.
TEST(Keyring, DISABLED_SignInSealItAndQuit) {
    StudioLog::record();
    StudioHarness studio;
    const auto first = launchToMyBooks(studio);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->headers.count("cookie"), 0u) << "a fresh profile";
    const std::string draft = g_getenv(draftVariable);
    StudioHarness::evaluate(*studio.windows().front(),
                            "document.cookie = 'draft=" + draft + "; max-age=3600'");
    ASSERT_TRUE(waitUntil([&] { return engineCookies(studio)["draft"] == draft; }));
    studio.quit();
    const std::string sealed = sealedJar();
    EXPECT_NE(sealed.find(draft), std::string::npos) << sealed;
    EXPECT_NE(sealed.find("studio_visitor"), std::string::npos) << sealed;
    EXPECT_EQ(StudioLog::linesContaining("keyring"), 0u)
        << "nothing to say where the keyring answers";
    EXPECT_FALSE(g_file_test(privateCookieFile().c_str(), G_FILE_TEST_EXISTS));
}

// The keyring answers only after the first page loaded without it: its cookies are merged in
// then, and those the site set meanwhile win.
TEST(Keyring, DISABLED_FindTheSealedJarMergedInLate) {
    StudioHarness studio;
    const auto first = launchToMyBooks(studio);
    ASSERT_TRUE(first) << "the first page loaded while the keyring was stopped";
    EXPECT_EQ(cookieValue(*first, "draft"), "");
    const std::string meanwhile = engineCookies(studio)["studio_visitor"];
    ASSERT_FALSE(meanwhile.empty()) << "the site set its cookie afresh";

    kill(std::stoi(g_getenv(keyringVariable)), SIGCONT);
    ASSERT_TRUE(waitUntil([&] {
        return engineCookies(studio)["draft"] == g_getenv(draftVariable);
    })) << "the sealed cookie came in late";
    EXPECT_EQ(engineCookies(studio)["studio_visitor"], meanwhile);
    // The merged jar is what is sealed now.
    EXPECT_TRUE(waitUntil([&] {
        static gint64 lastLook = 0;
        if (g_get_monotonic_time() - lastLook < 200000) {
            return false;
        }
        lastLook = g_get_monotonic_time();
        const std::string sealed = sealedJar();
        return sealed.find(meanwhile) != std::string::npos &&
               sealed.find(g_getenv(draftVariable)) != std::string::npos;
    })) << sealedJar();
}

// Still signed in at the first request, and the cookies in no file; then a new cookie is
// sealed and the run killed.
TEST(Keyring, DISABLED_FindSignedInThenDie) {
    StudioHarness studio;
    const auto first = launchToMyBooks(studio);
    ASSERT_TRUE(first);
    const std::string visitor = cookieValue(*first, "studio_visitor");
    ASSERT_FALSE(visitor.empty()) << "the site's year-long cookie came back";
    EXPECT_EQ(cookieValue(*first, "draft"), g_getenv(draftVariable));
    EXPECT_EQ(HomeFiles::holding(visitor), std::vector<std::string>{});
    EXPECT_FALSE(g_file_test(privateCookieFile().c_str(), G_FILE_TEST_EXISTS));

    const std::string draft = std::string(g_getenv(draftVariable)) + "-again";
    ASSERT_NO_FATAL_FAILURE(setDraftAndWaitForTheSeal(*studio.windows().front(), draft));
    EXPECT_EQ(HomeFiles::holding(draft), std::vector<std::string>{});
    kill(getpid(), SIGKILL);
}

TEST(Keyring, DISABLED_FindSignedInAfterTheKill) {
    StudioHarness studio;
    const auto first = launchToMyBooks(studio);
    ASSERT_TRUE(first);
    EXPECT_FALSE(cookieValue(*first, "studio_visitor").empty());
    EXPECT_EQ(cookieValue(*first, "draft"), std::string(g_getenv(draftVariable)) + "-again");
}

TEST(Keyring, DISABLED_SignInWithoutAKeyringAndQuit) {
    StudioLog::record();
    StudioHarness studio;
    const auto first = launchToMyBooks(studio);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->headers.count("cookie"), 0u) << "a fresh profile";
    studio.quit();
    EXPECT_EQ(StudioLog::linesContaining("No keyring answered"), 1u);
    EXPECT_TRUE(g_file_test(privateCookieFile().c_str(), G_FILE_TEST_IS_REGULAR));
}

TEST(Keyring, DISABLED_FindSignedInWithoutAKeyring) {
    StudioLog::record();
    StudioHarness studio;
    const auto first = launchToMyBooks(studio);
    ASSERT_TRUE(first);
    EXPECT_FALSE(cookieValue(*first, "studio_visitor").empty());
    EXPECT_EQ(StudioLog::linesContaining("No keyring answered"), 1u);
}

// The private file of a run without a keyring is read into the keyring, then removed.
TEST(Keyring, DISABLED_FindTheFileMovedIntoTheKeyring) {
    StudioLog::record();
    StudioHarness studio;
    const auto first = launchToMyBooks(studio);
    ASSERT_TRUE(first);
    const std::string visitor = cookieValue(*first, "studio_visitor");
    ASSERT_FALSE(visitor.empty()) << "the file's cookie is there at the first request";
    EXPECT_TRUE(
        waitUntil([] { return !g_file_test(privateCookieFile().c_str(), G_FILE_TEST_EXISTS); }));
    EXPECT_NE(sealedJar().find(visitor), std::string::npos);
    EXPECT_EQ(HomeFiles::holding(visitor), std::vector<std::string>{});
    EXPECT_EQ(StudioLog::linesContaining("moved"), 1u);
    EXPECT_EQ(StudioLog::linesContaining("No keyring answered"), 0u);
}

// A free port for the site that every launch of one test shows.
std::string sitePort() {
    const fixture::FixtureSite probe(0);
    return std::to_string(probe.port());
}

struct Launches {
    std::string port = sitePort();
    const glib::GUniquePtr<char> draft{g_uuid_string_random()};

    // Runs one of the launches above in a process of its own; its exit status.
    int run(const std::string& test, const std::string& keyring = "") {
        const glib::GUniquePtr<char> program(g_file_read_link("/proc/self/exe", nullptr));
        Subprocess launch({program.get(), "--gtest_also_run_disabled_tests",
                           "--gtest_filter=Keyring.DISABLED_" + test},
                          {{StudioHarness::sitePortVariable, port},
                           {draftVariable, draft.get()},
                           {keyringVariable, keyring}});
        return launch.wait(120000).value_or(-1);
    }
};

// Every other test runs without a keyring, on a bus that still starts what else a desktop
// session starts.
TEST(Keyring, TheTestsBusStartsNoneButTheOtherServices) {
    const auto bus = glib::GObjectRef<GDBusConnection>::adopt(
        g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
    ASSERT_TRUE(bus);
    const glib::GUniquePtr<GVariant> reply(g_dbus_connection_call_sync(
        bus.get(), "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "ListActivatableNames", nullptr, G_VARIANT_TYPE("(as)"), G_DBUS_CALL_FLAGS_NONE, 5000,
        nullptr, nullptr));
    ASSERT_TRUE(reply);
    std::set<std::string> names;
    GVariantIter* iter = nullptr;
    const char* name = nullptr;
    g_variant_get(reply.get(), "(as)", &iter);
    while (g_variant_iter_next(iter, "&s", &name)) {
        names.insert(name);
    }
    g_variant_iter_free(iter);
    const struct {
        const char* name;
        bool started;
    } cases[] = {
        {"org.freedesktop.secrets", false},
        {"org.gnome.keyring", false},
        {"org.gnome.keyring.SystemPrompter", false},
        {"org.freedesktop.impl.portal.Secret", false},
        {"org.a11y.Bus", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(names.contains(c.name), c.started) << c.name;
    }
}

TEST(Keyring, SignedInAfterQuitAndAfterAKilledRunWithTheCookiesInNoFile) {
    const KeyringDaemon keyring;
    ASSERT_TRUE(keyring.answering());
    Launches launches;
    ASSERT_EQ(launches.run("SignInSealItAndQuit"), 0);
    ASSERT_EQ(launches.run("FindSignedInThenDie"), 128 + SIGKILL);
    ASSERT_EQ(launches.run("FindSignedInAfterTheKill"), 0);
}

TEST(Keyring, AKeyringThatAnswersLateIsMergedIn) {
    KeyringDaemon keyring;
    ASSERT_TRUE(keyring.answering());
    Launches launches;
    ASSERT_EQ(launches.run("SignInSealItAndQuit"), 0);
    keyring.pause();
    ASSERT_EQ(launches.run("FindTheSealedJarMergedInLate", keyring.processId()), 0);
}

TEST(Keyring, WithoutOneThePrivateFileKeepsTheSignInAndAKeyringLaterTakesIt) {
    Launches launches;
    ASSERT_EQ(launches.run("SignInWithoutAKeyringAndQuit"), 0);
    ASSERT_EQ(launches.run("FindSignedInWithoutAKeyring"), 0);
    const KeyringDaemon keyring;
    ASSERT_TRUE(keyring.answering());
    ASSERT_EQ(launches.run("FindTheFileMovedIntoTheKeyring"), 0);
}

// A keyring that waits on its user holds up the first page a moment only; when it then
// refuses, the cookies the site set meanwhile go into the private file.
TEST(Keyring, OneThatDoesNotAnswerHoldsUpNothingAndOneThatRefusesLeavesThePrivateFile) {
    StudioLog::record();
    SilentKeyring keyring;
    ASSERT_TRUE(keyring.waitUntilOwned());
    StudioHarness studio;
    const auto first = launchToMyBooks(studio);
    ASSERT_TRUE(first) << "the first page loaded while the keyring kept silent";
    EXPECT_GT(keyring.waiting(), 0u) << "the keyring was asked";
    EXPECT_FALSE(g_file_test(privateCookieFile().c_str(), G_FILE_TEST_EXISTS));

    keyring.refuse();
    ASSERT_TRUE(waitUntil([] { return StudioLog::linesContaining("No keyring answered") == 1; }));
    // The site's visitor cookie, set in memory at the first page, is now in the file.
    StudioHarness::site().clearRequests();
    auto& again = studio.openWindow("/books");
    ASSERT_TRUE(StudioHarness::waitForPage(again, "/books"));
    const auto reload = StudioHarness::requestsFor("/books");
    ASSERT_FALSE(reload.empty());
    const std::string value = cookieValue(reload.front(), "studio_visitor");
    ASSERT_FALSE(value.empty()) << "the cookie set meanwhile was kept";
    EXPECT_TRUE(waitUntil([&] { return !HomeFiles::holding(value).empty(); }))
        << "carried into the private file";
    EXPECT_EQ(StudioLog::linesContaining("No keyring answered"), 1u);
}

}  // namespace
}  // namespace quorla::e2e
