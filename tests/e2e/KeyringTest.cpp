// The sign-in outlives a run: sealed in the user's keyring where one answers, in the private
// file where none does. Each launch is a run of this test program of its own, as launches of
// the studio are; the disabled tests are those launches. The first signs in as the writer
// does, through the desktop's browser, and tells the test the session the site gave it; the
// later ones are told it in turn. The keyring is a GNOME Keyring of the test's own on its
// private bus, started and ended by the tests below.
#include <glib/gstdio.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <set>

#include "HomeFiles.h"
#include "KeyringDaemon.h"
#include "MainLoop.h"
#include "SilentKeyring.h"
#include "StudioCookies.h"
#include "StudioHarness.h"
#include "StudioLog.h"
#include "Subprocess.h"
#include "glib/GObjectRef.h"
#include "glib/GUniquePtr.h"

namespace quorla::e2e {
namespace {

// A page's own cookie, kept for an hour, whose value the launches are told.
constexpr const char* draftVariable = "QUORLA_E2E_DRAFT";
// The session the site gave the launch that signed in.
constexpr const char* sessionVariable = "QUORLA_E2E_SESSION";
// The process of the test's keyring, which a launch continues once stopped.
constexpr const char* keyringVariable = "QUORLA_E2E_KEYRING";

const std::vector<std::string> noFile;

std::string told(const char* variable) {
    const char* value = g_getenv(variable);
    return value != nullptr ? value : "";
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

// Signs in as the writer does: the sign-in link, the provider in the desktop's browser, the
// callback to the studio, the window redeeming it. The session the site then receives, or "".
std::string signIn(StudioHarness& studio) {
    StudioHarness::installRecordingBrowser();
    StudioWindowController& window = *studio.windows().front();
    window.webView().load(*Url::parse(StudioHarness::siteUrl("/books/links")));
    if (!StudioHarness::waitForPage(window, "/books/links")) {
        return "";
    }
    StudioHarness::click(window, "signin-link");
    GtkWindow* shown = StudioHarness::window(window).window();
    if (!waitUntil([&] {
            return std::string(gtk_window_get_title(shown)) == "Signed in — Quorla Studio";
        })) {
        return "";
    }
    window.webView().load(*Url::parse(StudioHarness::siteUrl("/books")));
    if (!StudioHarness::waitForPage(window, "/books")) {
        return "";
    }
    return StudioCookies::inRequest(StudioHarness::requestsFor("/books").back(), "studio_session");
}

// Sets the page's own cookie, then waits until the engine's jar holds it.
void setDraft(StudioHarness& studio, const std::string& draft) {
    StudioHarness::evaluate(*studio.windows().front(),
                            "document.cookie = 'draft=" + draft + "; max-age=3600'");
    ASSERT_TRUE(waitUntil([&] { return StudioCookies::inEngine(studio)["draft"] == draft; }));
}

// Signs in, tells the session, and quits at once after a last change: the quit seals it.
TEST(Keyring, DISABLED_SignInSealItAndQuit) {
    StudioLog::record();
    StudioHarness studio;
    const auto first = launchToMyBooks(studio);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->headers.count("cookie"), 0u) << "a fresh profile";
    const std::string session = signIn(studio);
    ASSERT_FALSE(session.empty()) << "signed in";
    Subprocess::tell(session);
    const std::string draft = told(draftVariable);
    ASSERT_NO_FATAL_FAILURE(setDraft(studio, draft));
    studio.quit();
    const std::string sealed = StudioCookies::sealed();
    for (const std::string& value : {session, draft, std::string("studio_visitor")}) {
        EXPECT_NE(sealed.find(value), std::string::npos) << value << " in " << sealed;
    }
    EXPECT_EQ(StudioLog::linesContaining("keyring"), 0u)
        << "nothing to say where the keyring answers";
    EXPECT_FALSE(g_file_test(StudioCookies::privateFile().c_str(), G_FILE_TEST_EXISTS));
}

// The keyring answers only after the first page loaded without it: its cookies are merged in
// then, and those the site set meanwhile win.
TEST(Keyring, DISABLED_FindTheSealedJarMergedInLate) {
    StudioHarness studio;
    const auto first = launchToMyBooks(studio);
    ASSERT_TRUE(first) << "the first page loaded while the keyring was stopped";
    EXPECT_EQ(StudioCookies::inRequest(*first, "studio_session"), "");
    EXPECT_EQ(StudioCookies::inRequest(*first, "draft"), "");
    const std::string meanwhile = StudioCookies::inEngine(studio)["studio_visitor"];
    ASSERT_FALSE(meanwhile.empty()) << "the site set its cookie afresh";

    kill(std::stoi(told(keyringVariable)), SIGCONT);
    ASSERT_TRUE(waitUntil([&] {
        return StudioCookies::inEngine(studio)["draft"] == told(draftVariable);
    })) << "the sealed cookie came in late";
    auto cookies = StudioCookies::inEngine(studio);
    EXPECT_EQ(cookies["studio_session"], told(sessionVariable)) << "signed in, late";
    EXPECT_EQ(cookies["studio_visitor"], meanwhile);
    // The merged jar is what is sealed now.
    EXPECT_TRUE(StudioCookies::waitUntilSealed(meanwhile)) << StudioCookies::sealed();
    for (const std::string& value : {told(draftVariable), told(sessionVariable)}) {
        EXPECT_NE(StudioCookies::sealed().find(value), std::string::npos) << value;
    }
}

// Still signed in at the first request, and the cookies in no file; then a new cookie is
// sealed and the run killed.
TEST(Keyring, DISABLED_FindSignedInThenDie) {
    StudioHarness studio;
    const auto first = launchToMyBooks(studio);
    ASSERT_TRUE(first);
    const std::string session = told(sessionVariable);
    EXPECT_EQ(StudioCookies::inRequest(*first, "studio_session"), session) << "still signed in";
    const std::string visitor = StudioCookies::inRequest(*first, "studio_visitor");
    ASSERT_FALSE(visitor.empty()) << "the site's year-long cookie came back";
    EXPECT_EQ(StudioCookies::inRequest(*first, "draft"), told(draftVariable));
    for (const std::string& value : {session, visitor}) {
        EXPECT_EQ(HomeFiles::holding(value), noFile) << value;
    }
    EXPECT_FALSE(g_file_test(StudioCookies::privateFile().c_str(), G_FILE_TEST_EXISTS));

    const std::string draft = told(draftVariable) + "-again";
    ASSERT_NO_FATAL_FAILURE(setDraft(studio, draft));
    ASSERT_TRUE(StudioCookies::waitUntilSealed(draft)) << StudioCookies::sealed();
    EXPECT_EQ(HomeFiles::holding(draft), noFile);
    kill(getpid(), SIGKILL);
}

TEST(Keyring, DISABLED_FindSignedInAfterTheKill) {
    StudioHarness studio;
    const auto first = launchToMyBooks(studio);
    ASSERT_TRUE(first);
    EXPECT_EQ(StudioCookies::inRequest(*first, "studio_session"), told(sessionVariable));
    EXPECT_FALSE(StudioCookies::inRequest(*first, "studio_visitor").empty());
    EXPECT_EQ(StudioCookies::inRequest(*first, "draft"), told(draftVariable) + "-again");
}

TEST(Keyring, DISABLED_SignInWithoutAKeyringAndQuit) {
    StudioLog::record();
    StudioHarness studio;
    const auto first = launchToMyBooks(studio);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->headers.count("cookie"), 0u) << "a fresh profile";
    const std::string session = signIn(studio);
    ASSERT_FALSE(session.empty()) << "signed in";
    Subprocess::tell(session);
    studio.quit();
    EXPECT_EQ(StudioLog::linesContaining("No keyring answered"), 1u);
    EXPECT_TRUE(g_file_test(StudioCookies::privateFile().c_str(), G_FILE_TEST_IS_REGULAR));
}

TEST(Keyring, DISABLED_FindSignedInWithoutAKeyring) {
    StudioLog::record();
    StudioHarness studio;
    const auto first = launchToMyBooks(studio);
    ASSERT_TRUE(first);
    EXPECT_EQ(StudioCookies::inRequest(*first, "studio_session"), told(sessionVariable))
        << "signed in from the private file";
    EXPECT_FALSE(StudioCookies::inRequest(*first, "studio_visitor").empty());
    EXPECT_EQ(StudioLog::linesContaining("No keyring answered"), 1u);
}

// The private file of a run without a keyring is read into the keyring, then removed.
TEST(Keyring, DISABLED_FindTheFileMovedIntoTheKeyring) {
    StudioLog::record();
    StudioHarness studio;
    const auto first = launchToMyBooks(studio);
    ASSERT_TRUE(first);
    const std::string session = told(sessionVariable);
    ASSERT_EQ(StudioCookies::inRequest(*first, "studio_session"), session)
        << "the file's sign-in is there at the first request";
    EXPECT_TRUE(waitUntil(
        [] { return !g_file_test(StudioCookies::privateFile().c_str(), G_FILE_TEST_EXISTS); }));
    EXPECT_NE(StudioCookies::sealed().find(session), std::string::npos);
    EXPECT_EQ(HomeFiles::holding(session), noFile);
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
    // The session of the launch that signed in, once it told it.
    std::string session;

    // Runs one of the launches above in a process of its own; its exit status.
    int run(const std::string& test, const std::string& keyring = "") {
        const glib::GUniquePtr<char> program(g_file_read_link("/proc/self/exe", nullptr));
        Subprocess launch({program.get(), "--gtest_also_run_disabled_tests",
                           "--gtest_filter=Keyring.DISABLED_" + test},
                          {{StudioHarness::sitePortVariable, port},
                           {draftVariable, draft.get()},
                           {sessionVariable, session},
                           {keyringVariable, keyring}},
                          Subprocess::Channel::open);
        const int status = launch.wait(120000).value_or(-1);
        if (const auto lines = launch.told(); !lines.empty()) {
            session = lines.front();
        }
        return status;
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
    ASSERT_FALSE(launches.session.empty()) << "the launch told its session";
    ASSERT_EQ(launches.run("FindSignedInThenDie"), 128 + SIGKILL);
    EXPECT_EQ(HomeFiles::holding(launches.session), noFile) << "nor after the kill";
    ASSERT_EQ(launches.run("FindSignedInAfterTheKill"), 0);
}

TEST(Keyring, AKeyringThatAnswersLateIsMergedIn) {
    KeyringDaemon keyring;
    ASSERT_TRUE(keyring.answering());
    Launches launches;
    ASSERT_EQ(launches.run("SignInSealItAndQuit"), 0);
    ASSERT_FALSE(launches.session.empty()) << "the launch told its session";
    keyring.pause();
    ASSERT_EQ(launches.run("FindTheSealedJarMergedInLate", keyring.processId()), 0);
}

TEST(Keyring, WithoutOneThePrivateFileKeepsTheSignInAndAKeyringLaterTakesIt) {
    Launches launches;
    ASSERT_EQ(launches.run("SignInWithoutAKeyringAndQuit"), 0);
    ASSERT_FALSE(launches.session.empty()) << "the launch told its session";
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
    EXPECT_FALSE(g_file_test(StudioCookies::privateFile().c_str(), G_FILE_TEST_EXISTS));

    keyring.refuse();
    ASSERT_TRUE(waitUntil([] { return StudioLog::linesContaining("No keyring answered") == 1; }));
    // The site's visitor cookie, set in memory at the first page, is now in the file.
    StudioHarness::site().clearRequests();
    auto& again = studio.openWindow("/books");
    ASSERT_TRUE(StudioHarness::waitForPage(again, "/books"));
    const auto reload = StudioHarness::requestsFor("/books");
    ASSERT_FALSE(reload.empty());
    const std::string value = StudioCookies::inRequest(reload.front(), "studio_visitor");
    ASSERT_FALSE(value.empty()) << "the cookie set meanwhile was kept";
    EXPECT_TRUE(waitUntil([&] { return !HomeFiles::holding(value).empty(); }))
        << "carried into the private file";
    EXPECT_EQ(StudioLog::linesContaining("No keyring answered"), 1u);
}

}  // namespace
}  // namespace quorla::e2e
