/*
 * Checks how cookies are kept in a keyring between runs: read once at the start, sealed again a
 * short delay after a change, and sealed at once when the run ends. The tests change a fake jar,
 * report it with jarChanged, then let time pass or answer the fake store by hand, so each waiting
 * state can be looked at. Nothing may be written before the first read is answered, and without a
 * keyring the jar stays in a private file. finish calls back only when no write is outstanding.
 */
#include "core/SealedCookieJar.h"

#include <gtest/gtest.h>

#include "FakeCookieJar.h"
#include "FakeLog.h"
#include "FakeSecretStore.h"
#include "FakeWindowSystem.h"
#include "core/CookieJarText.h"

namespace quorla {
namespace {

using namespace std::chrono_literals;
using Outcome = SecretStorePort::Reading::Outcome;

// Far in the future, so no cookie of a test ends while it runs.
constexpr std::int64_t later = 4102444800;

// Without an expiry given the cookie outlives the run. Passing std::nullopt makes a session
// cookie, which is not sealed.
Cookie cookie(const std::string& name, const std::string& value,
              std::optional<std::int64_t> expires = later) {
    Cookie made;
    made.name = name;
    made.value = value;
    made.domain = "127.0.0.1";
    made.expires = expires;
    return made;
}

// Sorted, so that comparisons do not depend on the order in which the jar holds its cookies.
std::vector<std::string> namesAndValues(const std::vector<Cookie>& cookies) {
    std::vector<std::string> listed;
    for (const Cookie& c : cookies) {
        listed.push_back(c.name + "=" + c.value);
    }
    std::sort(listed.begin(), listed.end());
    return listed;
}

class SealedCookieJarTest : public testing::Test {
protected:
    // Uses the same text format as the code under test, so the restored jar goes through the real
    // reader.
    SecretStorePort::Reading sealedJar(const std::vector<Cookie>& cookies) {
        return {Outcome::found, CookieJarText::write(cookies), ""};
    }
    std::vector<std::string> lastSealed() const {
        return store.written.empty() ? std::vector<std::string>{}
                                     : namesAndValues(CookieJarText::read(store.written.back(), 0));
    }

    fake::FakeCookieJar jar;
    fake::FakeSecretStore store;
    fake::FakeWindowSystem windowSystem;
    fake::FakeLog log;
    // Declared last because it works on the four fakes above: it is built after them and destroyed
    // before them.
    SealedCookieJar sealed{jar, store, windowSystem, log};
};

TEST_F(SealedCookieJarTest, RestoresTheSealedJarThenSealsChangesWithinASecond) {
    sealed.start();
    EXPECT_FALSE(sealed.answered());
    store.answerRead(sealedJar({cookie("studio_visitor", "v1")}));
    EXPECT_TRUE(sealed.answered());
    EXPECT_EQ(sealed.keeping(), SealedCookieJar::Keeping::keyring);
    EXPECT_EQ(namesAndValues(jar.cookies), std::vector<std::string>{"studio_visitor=v1"});

    // The engine tells of the jar it was just given: that is what the keyring holds already.
    sealed.jarChanged();
    windowSystem.letTimePass(SealedCookieJar::sealDelay);
    EXPECT_TRUE(store.written.empty());

    jar.set(cookie("draft", "42"));
    sealed.jarChanged();
    // No time passes between the two changes, so a single seal has to carry the later value, 43.
    jar.set(cookie("draft", "43"));
    sealed.jarChanged();
    windowSystem.letTimePass(SealedCookieJar::sealDelay - 1ms);
    EXPECT_TRUE(store.written.empty());
    windowSystem.letTimePass(1ms);
    ASSERT_EQ(store.written.size(), 1u) << "both changes in one seal";
    EXPECT_EQ(lastSealed(), (std::vector<std::string>{"draft=43", "studio_visitor=v1"}));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SealedCookieJarTest, OnlyCookiesThatOutliveTheRunAreSealed) {
    sealed.start();
    // Absent is an answer too: the keyring holds nothing yet and may be written.
    store.answerRead({Outcome::absent, "", ""});
    jar.set(cookie("open_panel", "s", std::nullopt));
    // This one has an expiry but it is long past, while open_panel has none and ends with the run.
    // Both stay out of the seal.
    jar.set(cookie("ended", "e", 1000));
    jar.set(cookie("studio_visitor", "v"));
    sealed.jarChanged();
    windowSystem.letTimePass(SealedCookieJar::sealDelay);
    EXPECT_EQ(lastSealed(), std::vector<std::string>{"studio_visitor=v"});
}

TEST_F(SealedCookieJarTest, NothingIsSealedBeforeTheKeyringAnswered) {
    sealed.start();
    // Requests go ahead without the keyring's answer, so cookies can be set before the sealed jar
    // is known.
    sealed.requestsReleased();
    jar.set(cookie("studio_visitor", "new"));
    sealed.jarChanged();
    windowSystem.letTimePass(10s);
    EXPECT_TRUE(store.written.empty()) << "an empty jar would be sealed over the user's";

    bool done = false;
    // There is no write to wait for, so finish calls back at once: waiting would hang the end of
    // the run on a silent keyring.
    sealed.finish([&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_TRUE(store.written.empty());
}

TEST_F(SealedCookieJarTest, ALateAnswerMergesAndCookiesSetMeanwhileWin) {
    sealed.start();
    sealed.requestsReleased();
    jar.set(cookie("studio_visitor", "new"));
    jar.set(cookie("open_panel", "meanwhile", std::nullopt));
    sealed.jarChanged();
    // studio_visitor is on both sides and the jar's newer value stays, while theme is only in the
    // sealed jar and is added. open_panel remains in the jar, but has no expiry and is not sealed.
    store.answerRead(sealedJar({cookie("studio_visitor", "old"), cookie("theme", "dark")}));

    EXPECT_EQ(
        namesAndValues(jar.cookies),
        (std::vector<std::string>{"open_panel=meanwhile", "studio_visitor=new", "theme=dark"}));
    // The change seen before the answer is sealed now, merged.
    windowSystem.letTimePass(SealedCookieJar::sealDelay);
    EXPECT_EQ(lastSealed(), (std::vector<std::string>{"studio_visitor=new", "theme=dark"}));
}

TEST(SealedCookieJar, WithoutAKeyringTheJarStaysInThePrivateFileAndItIsToldOnce) {
    struct Case {
        bool released;
    };
    // The two rounds differ only in whether cookies already in the jar have to be carried over
    // into the file.
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.released ? "answered after the first requests" : "answered in time");
        fake::FakeCookieJar jar;
        fake::FakeSecretStore store;
        fake::FakeLog log;
        fake::FakeWindowSystem windowSystem;
        SealedCookieJar sealed{jar, store, windowSystem, log};
        sealed.start();
        if (c.released) {
            sealed.requestsReleased();
        }
        store.answerRead({Outcome::unavailable, "", "no Secret Service on the session bus"});
        EXPECT_EQ(sealed.keeping(), SealedCookieJar::Keeping::privateFile);
        EXPECT_TRUE(jar.inFile);
        EXPECT_EQ(jar.carryOver, c.released) << "cookies set meanwhile go into the file";
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("no Secret Service on the session bus"), std::string::npos);

        jar.set(cookie("studio_visitor", "v"));
        sealed.jarChanged();
        windowSystem.letTimePass(10s);
        bool done = false;
        sealed.finish([&] { done = true; });
        EXPECT_TRUE(done);
        EXPECT_TRUE(store.written.empty()) << "no key is invented";
        EXPECT_EQ(log.lines.size(), 1u);
    }
}

TEST_F(SealedCookieJarTest, QuitSealsAtOnceAndWaitsForTheKeyring) {
    sealed.start();
    store.answerRead({Outcome::absent, "", ""});
    jar.set(cookie("studio_visitor", "v"));
    sealed.jarChanged();

    bool done = false;
    // No time has passed since the change, so this write comes from finish and not from the delay.
    sealed.finish([&] { done = true; });
    ASSERT_EQ(store.written.size(), 1u);
    EXPECT_FALSE(done) << "the keyring has not taken it yet";
    store.answerWrites();
    EXPECT_TRUE(done);

    // The change's own turn, and any change after the end, seal nothing more.
    jar.set(cookie("late", "l"));
    sealed.jarChanged();
    windowSystem.letTimePass(10s);
    EXPECT_EQ(store.written.size(), 1u);
}

TEST_F(SealedCookieJarTest, AKeyringThatHasNotAnsweredASealIsNotAskedAgainUntilItDoes) {
    sealed.start();
    store.answerRead({Outcome::absent, "", ""});
    jar.set(cookie("studio_visitor", "v"));
    sealed.jarChanged();
    windowSystem.letTimePass(SealedCookieJar::sealDelay);
    ASSERT_EQ(store.written.size(), 1u);

    // The user has not answered the keyring's prompt yet.
    jar.set(cookie("draft", "1"));
    sealed.jarChanged();
    windowSystem.letTimePass(SealedCookieJar::sealDelay);
    jar.set(cookie("draft", "2"));
    sealed.jarChanged();
    windowSystem.letTimePass(SealedCookieJar::sealDelay);
    bool done = false;
    // The delay has run out twice more and the end has come, yet there is still one write: later
    // changes are held back while a write is unanswered.
    sealed.finish([&] { done = true; });
    EXPECT_EQ(store.written.size(), 1u);
    EXPECT_FALSE(done);

    // The answer to the first write starts the second, which has the draft's last value, 2. Only
    // the answer to that one releases finish.
    store.answerWrites();
    ASSERT_EQ(store.written.size(), 2u) << "once more, with everything since";
    EXPECT_EQ(lastSealed(), (std::vector<std::string>{"draft=2", "studio_visitor=v"}));
    EXPECT_FALSE(done) << "the end waits for the last seal";
    store.answerWrites();
    EXPECT_TRUE(done);
    EXPECT_EQ(store.written.size(), 2u);
}

TEST_F(SealedCookieJarTest, AnEarlierVersionsFileMovesIntoTheKeyringOnceSealed) {
    // The session cookie s in the file reaches neither the jar nor the keyring.
    jar.file = std::vector{cookie("studio_visitor", "from-file"), cookie("s", "1", std::nullopt)};
    sealed.start();
    store.answerRead(sealedJar({cookie("studio_visitor", "sealed"), cookie("theme", "dark")}));
    EXPECT_EQ(namesAndValues(jar.cookies),
              (std::vector<std::string>{"studio_visitor=from-file", "theme=dark"}))
        << "the file is newer than the sealed jar";

    // No jarChanged is needed here: the merge alone makes the jar differ from what the keyring
    // holds.
    windowSystem.letTimePass(SealedCookieJar::sealDelay);
    ASSERT_EQ(store.written.size(), 1u);
    EXPECT_TRUE(jar.file) << "kept until the keyring took its cookies";
    // The keyring refuses, and still has the older studio_visitor, so deleting the file now would
    // lose the newer value once the run ends.
    store.answerWrites("the collection is locked");
    EXPECT_TRUE(jar.file);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("the collection is locked"), std::string::npos);

    jar.set(cookie("draft", "1"));
    sealed.jarChanged();
    windowSystem.letTimePass(SealedCookieJar::sealDelay);
    // The later change brought another try, and only its success removes the file.
    store.answerWrites();
    EXPECT_FALSE(jar.file);
    EXPECT_EQ(lastSealed(),
              (std::vector<std::string>{"draft=1", "studio_visitor=from-file", "theme=dark"}));
    ASSERT_EQ(log.lines.size(), 2u) << "a refusal is told once";
    EXPECT_NE(log.lines[1].find("moved"), std::string::npos);
}

TEST_F(SealedCookieJarTest, AnUnusableSealedJarRestoresNothingAndIsSealedOverOnChange) {
    sealed.start();
    // The text is found, but its cookies entry is a number and not a list. That counts as an empty
    // jar, not as a missing keyring, so later changes are still sealed there.
    store.answerRead({Outcome::found, "{\"cookies\": 7}", ""});
    EXPECT_TRUE(jar.cookies.empty());
    EXPECT_EQ(sealed.keeping(), SealedCookieJar::Keeping::keyring);
    jar.set(cookie("studio_visitor", "v"));
    sealed.jarChanged();
    windowSystem.letTimePass(SealedCookieJar::sealDelay);
    EXPECT_EQ(lastSealed(), std::vector<std::string>{"studio_visitor=v"});
}

}  // namespace
}  // namespace quorla
