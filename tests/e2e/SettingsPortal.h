#pragma once

#include <gio/gio.h>

#include <mutex>

#include "StandInService.h"

namespace quorla::e2e {

// The desktop's settings portal, as the test's own on the private session bus: it answers
// for the colour scheme and the contrast (in the freedesktop namespace, and GNOME's high
// contrast switch that older readers ask for), and announces a change as the real portal
// does. It answers from a thread of its own: libadwaita reads it synchronously.
class SettingsPortal {
public:
    // The colour scheme it answers with first: 0 no preference, 1 dark, 2 light.
    explicit SettingsPortal(unsigned colorScheme);
    ~SettingsPortal();
    SettingsPortal(const SettingsPortal&) = delete;
    SettingsPortal& operator=(const SettingsPortal&) = delete;

    // Waits until the bus name is ours.
    bool waitUntilOwned();
    // Changes the colour scheme and says so.
    void setColorScheme(unsigned colorScheme);
    // Turns high contrast on or off and says so.
    void setHighContrast(bool on);

private:
    static void onMethodCall(GDBusConnection*, const char*, const char*, const char*,
                             const char* method, GVariant* parameters,
                             GDBusMethodInvocation* invocation, gpointer self);
    void announce(const char* space, const char* key, GVariant* value);

    std::mutex mutex_;
    unsigned colorScheme_ = 0;
    bool highContrast_ = false;
    StandInService service_;
};

}  // namespace quorla::e2e
