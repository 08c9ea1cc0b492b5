#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quorla::bench {

// One program the benchmark measures, and how to drive it.
struct Contender {
    std::string name;
    // The command that starts it on the start page of the site at the given origin.
    std::function<std::vector<std::string>(const std::string& siteUrl, const std::string& home)>
        command;
    // New windows come from the application's "new-window" action over D-Bus; without an
    // application id, from running the command again (as Chromium opens app windows).
    std::string applicationId;
    // Whether it has a native message handler the bridge burst can reach.
    bool bridge = false;
    // Whether it brings back a session file of its own at start, which a start over a
    // damaged one is timed with.
    bool keepsSession = false;
};

}  // namespace quorla::bench
