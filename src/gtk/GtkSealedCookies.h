#pragma once

// The site's cookies for the whole run: brought back from the keyring before the first
// request, sealed there after each change and once more as the application ends.

#include <string>

#include "core/SealedCookieJar.h"
#include "gtk/GtkCookieJar.h"
#include "gtk/GtkSecretStore.h"

namespace quorla::gtk {

class GtkWindowSystem;

class GtkSealedCookies {
public:
    GtkSealedCookies(GtkWindowSystem& windows, LogPort& log, const std::string& applicationId,
                     const std::string& origin);
    GtkSealedCookies(const GtkSealedCookies&) = delete;
    GtkSealedCookies& operator=(const GtkSealedCookies&) = delete;

    // Asks the keyring and waits for it a short while, so that the requests after this find
    // the jar restored; a keyring that answers later is merged in then.
    void restoreBeforeFirstRequest();
    // Seals what is left, waiting for the keyring a bounded time.
    void sealBeforeQuit();

private:
    GtkCookieJar jar_;
    GtkSecretStore secrets_;
    SealedCookieJar sealed_;
};

}  // namespace quorla::gtk
