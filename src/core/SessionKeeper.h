#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "core/Site.h"
#include "core/WeakSelf.h"
#include "ports/LogPort.h"
#include "ports/SessionStorePort.h"
#include "ports/WindowSystemPort.h"
#include "values/SavedSession.h"
#include "values/WindowFrame.h"

namespace quorla {

// Keeps the open windows for the next run, and the size a new window opens at: written soon
// after each change that matters, at most once a second, so that a crash loses at most the
// last second; at once when the application ends.
class SessionKeeper {
public:
    static constexpr std::chrono::milliseconds writeDelay{1000};

    SessionKeeper(WindowSystemPort& windowSystem, SessionStorePort& store, LogPort& log,
                  const Site& site);
    SessionKeeper(const SessionKeeper&) = delete;
    SessionKeeper& operator=(const SessionKeeper&) = delete;

    // What is open now, asked for whenever the file is written.
    std::function<SavedSession()> current;

    // The session of the last run, if there is one to bring back; a file that cannot be
    // used is set aside and told of in the log, once.
    std::optional<SavedSession> restore();
    // What a new window opens at: the size the user last gave a window, in this run or an
    // earlier one; none before any was.
    std::optional<WindowFrame> newWindowFrame() const { return newWindow_; }
    // A window was resized, maximised or closed at this frame: new windows open at it, never
    // in full screen. A window with no size yet changes nothing.
    void windowSized(const WindowFrame& frame);
    // Something that is kept changed: written within a second.
    void changed();
    // Written now; nothing waits any more.
    void saveNow();
    // The application ends: written now, and what closes after this is not kept.
    void finish();
    // A number that grows each time a window comes to the front, so the windows' stacking
    // order can be told from them.
    std::uint64_t raised();

private:
    void write();

    WindowSystemPort& windowSystem_;
    SessionStorePort& store_;
    LogPort& log_;
    const Site& site_;
    bool pending_ = false;
    std::uint64_t generation_ = 0;
    bool finished_ = false;
    bool failing_ = false;
    std::uint64_t raises_ = 0;
    std::optional<WindowFrame> newWindow_;
    // Lets a write waiting for its time notice that the keeper is gone.
    WeakSelf<SessionKeeper> weakSelf_{*this};
};

}  // namespace quorla
