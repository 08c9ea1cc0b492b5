#pragma once

#include <gio/gio.h>

#include <cstdint>

#include "StandInService.h"

namespace quorla::e2e {

// The desktop's settings portal, as the test's own on the private session bus: it answers
// for the colour scheme only, and announces a change as the real portal does.
class SettingsPortal {
public:
    // The colour scheme it answers with first: 0 no preference, 1 dark, 2 light.
    explicit SettingsPortal(GVariant* colorScheme);
    ~SettingsPortal();
    SettingsPortal(const SettingsPortal&) = delete;
    SettingsPortal& operator=(const SettingsPortal&) = delete;

    // Waits until the bus name is ours.
    bool waitUntilOwned();
    // Changes the colour scheme and says so (a value of any type, as a portal might send).
    void setColorScheme(GVariant* value);

private:
    static void onMethodCall(GDBusConnection*, const char*, const char*, const char*,
                             const char* method, GVariant* parameters,
                             GDBusMethodInvocation* invocation, gpointer self);

    GVariant* colorScheme_ = nullptr;
    StandInService service_;
};

}  // namespace quorla::e2e
