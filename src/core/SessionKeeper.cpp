/*
 * Brings the last run's session back and writes the current one whenever something about the
 * windows changes. Changes are gathered: the first one posts a delayed write, and those that
 * follow before it runs are covered by it. The session is asked for through `current` at the
 * moment of writing, so a write holds the latest state, not the one that triggered it. After
 * finish nothing more is written.
 */
#include "core/SessionKeeper.h"

#include "core/SessionFile.h"

namespace quorla {

SessionKeeper::SessionKeeper(WindowSystemPort& windowSystem, SessionStorePort& store, LogPort& log,
                             const Site& site)
    : windowSystem_(windowSystem), store_(store), log_(log), site_(site) {}

// A file that was read but cannot be used is set aside, so the next write does not replace it. A
// missing text is no error and is not logged.
std::optional<SavedSession> SessionKeeper::restore() {
    const SessionStorePort::Reading file = store_.read(SessionFile::largestFile);
    if (file.tooLarge) {
        const std::string keptAs = store_.setAside();
        log_.log(
            "The windows of the last run were not restored: the file is larger than any "
            "the studio writes, and was not read; it is kept as " +
            keptAs + ".");
        return std::nullopt;
    }
    if (!file.problem.empty()) {
        log_.log("The windows of the last run were not restored: " + file.problem + ".");
        return std::nullopt;
    }
    if (!file.text) {
        return std::nullopt;
    }
    SessionFile::Reading reading = SessionFile::read(*file.text, site_);
    if (!reading.problem.empty()) {
        const std::string keptAs = store_.setAside();
        log_.log("The windows of the last run were not restored: " + reading.problem +
                 "; it is kept as " + keptAs + ".");
        return std::nullopt;
    }
    // Taken over even when the session is for another site and none is returned. No write is
    // posted, as nothing has changed yet.
    newWindow_ = reading.newWindow;
    if (reading.windowsDropped > 0) {
        log_.log("Left out " + std::to_string(reading.windowsDropped) +
                 " window(s) of the last run that named no page of the studio.");
    }
    if (reading.historiesDropped > 0) {
        log_.log("Brought back " + std::to_string(reading.historiesDropped) +
                 " window(s) of the last run without their back/forward list, which could "
                 "not be read.");
    }
    return std::move(reading.session);
}

void SessionKeeper::windowSized(const WindowFrame& frame) {
    if (frame.width <= 0 || frame.height <= 0) {
        return;
    }
    // The last member is fixed to false, so frames that differ only there compare equal and cause
    // no write.
    const WindowFrame given{frame.width, frame.height, frame.maximized, false};
    if (newWindow_ != given) {
        newWindow_ = given;
        changed();
    }
}

std::uint64_t SessionKeeper::raised() {
    changed();
    return ++raises_;
}

// Later changes do not push the write back, so a steady stream of them cannot hold it off.
void SessionKeeper::changed() {
    if (finished_ || pending_) {
        return;
    }
    pending_ = true;
    // The generation catches a stale turn: a change posts at generation 0, saveNow moves it to 1,
    // and a new change sets pending again. The first turn then finds 0 against 1 and leaves the
    // write to the second.
    windowSystem_.postAfter(writeDelay, [weak = weakSelf_.ref(), generation = generation_] {
        SessionKeeper* keeper = weak.get();
        // Written at once meanwhile: this turn has nothing left to write.
        if (keeper != nullptr && keeper->pending_ && keeper->generation_ == generation) {
            keeper->write();
        }
    });
}

void SessionKeeper::saveNow() {
    if (!finished_) {
        write();
    }
}

// The order matters: once finished is set, saveNow would write nothing. A second call does
// nothing.
void SessionKeeper::finish() {
    saveNow();
    finished_ = true;
}

// Clearing pending and raising the generation come first, so a turn already posted is void even
// when there is no `current` to ask.
void SessionKeeper::write() {
    pending_ = false;
    ++generation_;
    if (!current) {
        return;
    }
    const auto problem = store_.write(SessionFile::write(current(), newWindow_));
    // A full disk or a folder we may not write to is told once, not every second.
    if (problem && !failing_) {
        log_.log("The open windows could not be kept for the next run: " + *problem + ".");
    }
    // A write that succeeds clears this, so a later failure is told again.
    failing_ = problem.has_value();
}

}  // namespace quorla
