#pragma once

// The engine's cookie jar of the application's network session, and the private file the
// jar is kept in where no keyring answers (as every earlier version kept it).

#include <webkit/webkit.h>

#include <functional>
#include <string>

#include "glib/GObjectRef.h"
#include "gtk/SignalConnection.h"
#include "ports/CookieJarPort.h"

namespace quorla::gtk {

class GtkCookieJar final : public CookieJarPort {
public:
    GtkCookieJar(WebKitNetworkSession* session, std::string privateFile);
    ~GtkCookieJar() override;
    GtkCookieJar(const GtkCookieJar&) = delete;
    GtkCookieJar& operator=(const GtkCookieJar&) = delete;

    // Told whenever a cookie is set, changed or removed.
    std::function<void()> onChanged;

    void all(std::function<void(std::optional<std::vector<Cookie>>)> done) override;
    void replace(const std::vector<Cookie>& cookies, std::function<void()> done) override;
    void keepInPrivateFile(bool carryOver) override;
    std::optional<std::vector<Cookie>> readPrivateFile() override;
    void removePrivateFile() override;

    static Cookie fromSoup(SoupCookie* cookie);
    // Owned by the caller.
    static SoupCookie* toSoup(const Cookie& cookie);

private:
    static void onCookiesChanged(WebKitCookieManager*, gpointer self);

    WebKitCookieManager* manager_;
    std::string privateFile_;
    glib::GObjectRef<GCancellable> cancellable_;
    SignalConnection changed_;
};

}  // namespace quorla::gtk
