#include "gtk/GtkSealedCookies.h"

#include <memory>

#include "glib/GUniquePtr.h"
#include "gtk/GtkMainLoopWait.h"
#include "gtk/GtkWindowSystem.h"

namespace quorla::gtk {

GtkSealedCookies::GtkSealedCookies(GtkWindowSystem& windows, LogPort& log,
                                   const std::string& applicationId, const std::string& origin)
    : jar_(windows.networkSession(), windows.privateCookieFile()),
      secrets_(applicationId, origin),
      sealed_(jar_, secrets_, windows, log) {
    jar_.onChanged = [this] { sealed_.jarChanged(); };
}

void GtkSealedCookies::restoreBeforeFirstRequest() {
    sealed_.start();
    secrets_.waitForRead(SealedCookieJar::restorePatience);
    sealed_.requestsReleased();
}

void GtkSealedCookies::sealBeforeQuit() {
    // A keyring that does not answer is not waited for long; the jar sealed a second ago
    // stays.
    constexpr guint patienceMs = 5000;
    const auto done = std::make_shared<bool>(false);
    sealed_.finish([done] { *done = true; });
    GtkMainLoopWait::until([&] { return *done; }, patienceMs);
}

}  // namespace quorla::gtk
