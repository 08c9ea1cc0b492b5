#pragma once

#include <gio/gio.h>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "StandInService.h"

namespace quorla::e2e {

// The desktop's file chooser portal, as the test's own on the private session bus. GTK asks
// it for every file chooser once it is there (GTK 4.8 only with GDK_DEBUG=portals, which
// useForFileChoosers() sets), and the test answers as the user would in the portal's dialog.
class FileChooserPortal {
public:
    // What the application asked for.
    struct Request {
        std::string method;  // "OpenFile" or "SaveFile"
        std::string title;
        bool multiple = false;
        bool directory = false;
        std::string currentName;
        std::string currentFolder;
        std::string handle;
        // Who asked: the answer goes to it alone, as the portal's does.
        std::string caller;
    };

    FileChooserPortal();
    ~FileChooserPortal();
    FileChooserPortal(const FileChooserPortal&) = delete;
    FileChooserPortal& operator=(const FileChooserPortal&) = delete;

    // Makes GTK 4.8 go through the portal too; before the application starts GTK.
    static void useForFileChoosers();
    bool waitUntilOwned();
    // The next request not yet answered.
    std::optional<Request> waitForRequest();
    // The user chose these files (none: cancelled).
    void answer(const Request& request, const std::optional<std::vector<std::string>>& paths);

private:
    static void onMethodCall(GDBusConnection*, const char*, const char*, const char*,
                             const char* method, GVariant* parameters,
                             GDBusMethodInvocation* invocation, gpointer self);
    static GVariant* onGetProperty(GDBusConnection*, const char*, const char*, const char*,
                                   const char* property, GError** error, gpointer self);

    // Filled on the service's own thread: GTK 4.8 reads the portal's version synchronously,
    // from the test's.
    std::mutex mutex_;
    std::vector<Request> pending_;
    StandInService service_;
};

}  // namespace quorla::e2e
