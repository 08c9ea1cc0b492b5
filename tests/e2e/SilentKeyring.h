#pragma once

// A Secret Service that takes every call and answers none until the test says so, as a
// keyring waiting on its user (a prompt to unlock it left open) does.

#include <gio/gio.h>

#include <mutex>
#include <vector>

#include "StandInService.h"

namespace quorla::e2e {

class SilentKeyring {
public:
    SilentKeyring();
    ~SilentKeyring();
    SilentKeyring(const SilentKeyring&) = delete;
    SilentKeyring& operator=(const SilentKeyring&) = delete;

    bool waitUntilOwned() { return service_.waitUntilOwned(); }
    // How many calls wait for an answer.
    size_t waiting();
    // Answers every waiting call, and every later one, with a refusal.
    void refuse();

private:
    static void onMethodCall(GDBusConnection*, const char*, const char*, const char*,
                             const char* method, GVariant*, GDBusMethodInvocation* invocation,
                             gpointer self);
    static GVariant* onGetProperty(GDBusConnection*, const char*, const char*, const char*,
                                   const char* property, GError**, gpointer);

    std::mutex mutex_;
    std::vector<GDBusMethodInvocation*> waiting_;
    bool refusing_ = false;
    StandInService service_;
};

}  // namespace quorla::e2e
