#include "core/SealedCookieJar.h"

#include <algorithm>
#include <utility>

#include "core/CookieJarText.h"

namespace quorla {
namespace {

// The cookies of `over`, and those of `under` it has none of the same name for.
std::vector<Cookie> merged(const std::vector<Cookie>& under, std::vector<Cookie> over) {
    for (const Cookie& cookie : under) {
        if (std::none_of(over.begin(), over.end(),
                         [&](const Cookie& kept) { return kept.sameCookieAs(cookie); })) {
            over.push_back(cookie);
        }
    }
    return over;
}

}  // namespace

SealedCookieJar::SealedCookieJar(CookieJarPort& jar, SecretStorePort& secrets,
                                 WindowSystemPort& windowSystem, LogPort& log)
    : jar_(jar), secrets_(secrets), windowSystem_(windowSystem), log_(log) {}

std::int64_t SealedCookieJar::now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void SealedCookieJar::start() {
    secrets_.read([weak = weakSelf_.ref()](SecretStorePort::Reading reading) {
        if (SealedCookieJar* self = weak.get()) {
            self->answer(std::move(reading));
        }
    });
}

void SealedCookieJar::answer(SecretStorePort::Reading reading) {
    if (answered_ || finished_) {
        return;
    }
    answered_ = true;
    if (reading.outcome == SecretStorePort::Reading::Outcome::unavailable) {
        keeping_ = Keeping::privateFile;
        jar_.keepInPrivateFile(released_);
        log_.log("No keyring answered (" + reading.problem +
                 "): the site's cookies, and with them the sign-in, are kept in a file that "
                 "only you can read, not sealed in a keyring.");
        return;
    }
    std::vector<Cookie> cookies;
    if (reading.outcome == SecretStorePort::Reading::Outcome::found) {
        cookies = CookieJarText::read(reading.text, now());
        lastSealed_ = CookieJarText::write(cookies);
    }
    // An earlier version kept the jar in the clear: what it kept is newer than any sealed jar,
    // as a run that can seal removes the file.
    if (auto old = jar_.readPrivateFile()) {
        migrating_ = true;
        cookies = merged(cookies, CookieJarText::kept(*old, now()));
    }
    restore(std::move(cookies));
}

void SealedCookieJar::restore(std::vector<Cookie> cookies) {
    auto done = [weak = weakSelf_.ref()] {
        if (SealedCookieJar* self = weak.get()) {
            self->restored();
        }
    };
    if (!released_) {
        // Nothing was asked of the site yet, so the jar is empty.
        jar_.replace(cookies, std::move(done));
        return;
    }
    jar_.all([this, weak = weakSelf_.ref(), cookies = std::move(cookies),
              done = std::move(done)](std::optional<std::vector<Cookie>> meanwhile) mutable {
        // A jar that cannot be read stays as it is, and unrestored: nothing is sealed over
        // the user's this run.
        if (weak.get() != nullptr && meanwhile) {
            jar_.replace(merged(cookies, std::move(*meanwhile)), std::move(done));
        }
    });
}

void SealedCookieJar::restored() {
    keeping_ = Keeping::keyring;
    if (changedEarly_ || migrating_) {
        jarChanged();
    }
}

void SealedCookieJar::jarChanged() {
    if (keeping_ != Keeping::keyring) {
        // Never sealed before the jar came back: that would seal an empty jar over the user's.
        changedEarly_ = keeping_ == Keeping::undecided;
        return;
    }
    if (finished_ || pending_) {
        return;
    }
    pending_ = true;
    windowSystem_.postAfter(sealDelay, [weak = weakSelf_.ref()] {
        SealedCookieJar* self = weak.get();
        if (self != nullptr && self->pending_) {
            self->seal([] {});
        }
    });
}

void SealedCookieJar::finish(std::function<void()> done) {
    if (finished_) {
        done();
        return;
    }
    finished_ = true;
    if (keeping_ != Keeping::keyring) {
        done();
        return;
    }
    seal(std::move(done));
}

void SealedCookieJar::seal(std::function<void()> done) {
    pending_ = false;
    waiting_.push_back(std::move(done));
    // One seal at a time: a keyring still asking its user to unlock it is not asked again
    // with every change; the jar is sealed once more when it has answered.
    if (sealing_) {
        again_ = true;
        return;
    }
    sealing_ = true;
    again_ = false;
    std::vector<std::function<void()>> round;
    round.swap(waiting_);
    auto ended = [weak = weakSelf_.ref(), round = std::move(round)]() mutable {
        if (SealedCookieJar* self = weak.get()) {
            self->sealing_ = false;
        }
        for (auto& waiter : round) {
            waiter();
        }
        SealedCookieJar* self = weak.get();
        if (self != nullptr && self->again_) {
            self->seal([] {});
        }
    };
    jar_.all([weak = weakSelf_.ref(),
              ended = std::move(ended)](std::optional<std::vector<Cookie>> cookies) mutable {
        SealedCookieJar* self = weak.get();
        // An engine that cannot tell what it holds is not taken to hold nothing.
        if (self == nullptr || !cookies) {
            ended();
            return;
        }
        const std::string text = CookieJarText::write(CookieJarText::kept(*cookies, now()));
        if (text == self->lastSealed_ && !self->migrating_) {
            ended();
            return;
        }
        self->secrets_.write(text, [weak = self->weakSelf_.ref(), text, ended = std::move(ended)](
                                       const std::optional<std::string>& problem) mutable {
            if (SealedCookieJar* keeper = weak.get()) {
                keeper->sealed(text, problem);
            }
            ended();
        });
    });
}

void SealedCookieJar::sealed(const std::string& text, const std::optional<std::string>& problem) {
    if (problem) {
        if (!refusalTold_) {
            refusalTold_ = true;
            log_.log("The keyring did not take the site's cookies (" + *problem +
                     "): they are kept in memory and sealed again on their next change.");
        }
        return;
    }
    lastSealed_ = text;
    if (migrating_) {
        migrating_ = false;
        jar_.removePrivateFile();
        log_.log(
            "The site's cookies moved from the file an earlier version kept them in to the "
            "keyring; the file is removed.");
    }
}

}  // namespace quorla
