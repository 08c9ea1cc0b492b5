#pragma once

#include <gio/gio.h>

#include <mutex>
#include <string>
#include <vector>

#include "StandInService.h"

namespace quorla::e2e {

// The desktop's file manager as far as the studio uses it: its ShowItems call, recorded.
class FileManager {
public:
    FileManager();
    bool waitUntilOwned() { return service_.waitUntilOwned(); }
    // The URIs of every ShowItems call so far, in order.
    std::vector<std::string> shownItems();

private:
    static void onMethodCall(GDBusConnection*, const char*, const char*, const char*,
                             const char* method, GVariant* parameters,
                             GDBusMethodInvocation* invocation, gpointer self);

    std::mutex mutex_;
    std::vector<std::string> shown_;
    StandInService service_;
};

}  // namespace quorla::e2e
