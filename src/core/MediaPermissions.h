#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "core/Site.h"
#include "ports/DialogPort.h"
#include "values/MediaDevices.h"

namespace quorla {

// Camera, microphone and screen for the site. Linux has no system prompt for this, so the
// application asks the user itself, naming the site and exactly what is asked for, and keeps
// each answer for that site and the devices it named until the application quits; any other
// origin is refused without asking.
class MediaPermissions {
public:
    explicit MediaPermissions(Site site) : site_(std::move(site)) {}

    // Only the site may even ask.
    bool mayAsk(const std::string& protocol, const std::string& host) const;

    // Answers through `done` exactly once: allowed when every device asked for is.
    void decide(const std::string& protocol, const std::string& host, MediaDevices devices,
                DialogPort& dialogs, std::function<void(bool allowed)> done);

    // The question for these devices: "Allow “host” to use your camera and microphone?".
    static std::string question(const std::string& host, MediaDevices devices);

private:
    enum class Device { camera, microphone, screen };

    Site site_;
    std::map<std::pair<std::string, Device>, bool> answers_;
};

}  // namespace quorla
