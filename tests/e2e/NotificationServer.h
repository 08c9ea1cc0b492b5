#pragma once

#include <gio/gio.h>

#include <string>
#include <vector>

#include "StandInService.h"

namespace quorla::e2e {

// A desktop notification server of the test's own on the private session bus: it
// records what applications ask it to show, and can "click" a notification by emitting
// the action signal a real server emits.
class NotificationServer {
public:
    struct Shown {
        unsigned id = 0;
        std::string appName;
        std::string summary;
        std::string body;
        std::vector<std::string> actions;
    };

    NotificationServer();
    NotificationServer(const NotificationServer&) = delete;
    NotificationServer& operator=(const NotificationServer&) = delete;

    // Waits until the bus name is ours.
    bool waitUntilOwned();
    const std::vector<Shown>& shown() const { return shown_; }
    void click(unsigned id, const std::string& action = "default");

private:
    static void onMethodCall(GDBusConnection*, const char*, const char*, const char*,
                             const char* method, GVariant* parameters,
                             GDBusMethodInvocation* invocation, gpointer self);

    std::vector<Shown> shown_;
    StandInService service_;
};

}  // namespace quorla::e2e
