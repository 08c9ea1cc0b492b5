#pragma once

#include <string>
#include <vector>

#include "core/OpenWindows.h"
#include "core/Site.h"
#include "core/WebAuthenticationBroker.h"
#include "ports/WindowSystemPort.h"

namespace quorla {

// Where the URLs the desktop asks the application to open go: a sign-in's callback to the
// pending sign-in, a link of the application's own scheme to the window that shows its book
// or else to a new window at its page; anything else is ignored.
class LinksFromOutside {
public:
    struct Services {
        const Site& site;
        WebAuthenticationBroker& signInSessions;
        OpenWindows& windows;
        WindowSystemPort& windowSystem;
    };

    explicit LinksFromOutside(Services services) : services_(services) {}

    // In the order given, each on its own.
    void open(const std::vector<std::string>& urls);

private:
    void openDeepLink(const std::string& path);

    Services services_;
};

}  // namespace quorla
