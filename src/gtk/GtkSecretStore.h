#pragma once

// The user's keyring, through libsecret and the Secret Service (GNOME Keyring, KWallet): one
// item of the application's own holds the site's cookie jar.

#include <libsecret/secret.h>

#include <chrono>
#include <memory>
#include <string>

#include "glib/GObjectRef.h"
#include "ports/SecretStorePort.h"

namespace quorla::gtk {

class GtkSecretStore final : public SecretStorePort {
public:
    // The item is the application's for the site of this origin.
    GtkSecretStore(const std::string& applicationId, const std::string& origin);
    ~GtkSecretStore() override;
    GtkSecretStore(const GtkSecretStore&) = delete;
    GtkSecretStore& operator=(const GtkSecretStore&) = delete;

    // Runs in a thread of its own, so that a keyring asking the user to unlock it holds up
    // nothing; answered on the main loop, or by waitForRead.
    void read(std::function<void(Reading)> done) override;
    void write(const std::string& text,
               std::function<void(std::optional<std::string>)> done) override;
    // Waits at most this long for the read in progress; when it ends in time, its answer is
    // given before this returns.
    void waitForRead(std::chrono::milliseconds patience);

private:
    struct PendingRead;
    static gpointer runRead(gpointer pending);
    static void onStored(GObject*, GAsyncResult* result, gpointer done);

    std::string applicationId_;
    std::string origin_;
    SecretSchema* schema_;
    std::shared_ptr<PendingRead> reading_;
    glib::GObjectRef<GCancellable> cancellable_;
};

}  // namespace quorla::gtk
