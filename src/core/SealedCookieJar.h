#pragma once

// The site's cookies outlive a run without lying in the clear on disk: where the user's
// keyring answers, the jar is kept in memory and sealed in the keyring; where none does, it
// stays in the application's private file, as it always was.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/WeakSelf.h"
#include "ports/CookieJarPort.h"
#include "ports/LogPort.h"
#include "ports/SecretStorePort.h"
#include "ports/WindowSystemPort.h"
#include "values/Cookie.h"

namespace quorla {

class SealedCookieJar {
public:
    // A change is sealed this long after it, at most once in that time: a crash loses at most
    // the last of it.
    static constexpr std::chrono::milliseconds sealDelay{1000};
    // How long the first requests of a launch wait for the keyring before they go without the
    // jar; it is merged in when it comes.
    static constexpr std::chrono::milliseconds restorePatience{1000};

    enum class Keeping { undecided, keyring, privateFile };

    SealedCookieJar(CookieJarPort& jar, SecretStorePort& secrets, WindowSystemPort& windowSystem,
                    LogPort& log);
    SealedCookieJar(const SealedCookieJar&) = delete;
    SealedCookieJar& operator=(const SealedCookieJar&) = delete;

    // Asks the keyring for the jar of the last run.
    void start();
    // Whether the keyring has answered, so the first requests need wait no longer.
    bool answered() const { return answered_; }
    // The first requests go out now, answered or not: cookies may be set before the jar is
    // restored, and those win over the sealed ones of the same name.
    void requestsReleased() { released_ = true; }
    // The engine's jar changed.
    void jarChanged();
    // The application ends: what is left is sealed, and `done` told once it is (at once when
    // nothing is to be sealed). Nothing is sealed after this.
    void finish(std::function<void()> done);

    Keeping keeping() const { return keeping_; }

private:
    void answer(SecretStorePort::Reading reading);
    void restore(std::vector<Cookie> cookies);
    void restored();
    void seal(std::function<void()> done);
    void sealed(const std::string& text, const std::optional<std::string>& problem);
    static std::int64_t now();

    CookieJarPort& jar_;
    SecretStorePort& secrets_;
    WindowSystemPort& windowSystem_;
    LogPort& log_;
    Keeping keeping_ = Keeping::undecided;
    bool answered_ = false;
    bool released_ = false;
    // Changed before the jar was restored: sealed once it is.
    bool changedEarly_ = false;
    bool pending_ = false;
    bool finished_ = false;
    // The private file of an earlier version, read into the jar: removed once sealed.
    bool migrating_ = false;
    bool refusalTold_ = false;
    // A seal is under way; `again_` when the jar changed or the end came meanwhile, and
    // `waiting_` who waits for the seal after it.
    bool sealing_ = false;
    bool again_ = false;
    std::vector<std::function<void()>> waiting_;
    // What the keyring holds, as far as this run knows: a jar that has not changed is not
    // sealed again.
    std::string lastSealed_;
    WeakSelf<SealedCookieJar> weakSelf_{*this};
};

}  // namespace quorla
