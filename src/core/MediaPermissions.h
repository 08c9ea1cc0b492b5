#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/Site.h"
#include "ports/DialogPort.h"

namespace quorla {

// Camera and microphone for the site. Linux has no system prompt for this, so the
// application asks the user itself, naming the site, and keeps the answer for that site
// until it quits; any other origin is refused without asking.
class MediaPermissions {
public:
    explicit MediaPermissions(Site site) : site_(std::move(site)) {}

    // Only the site may even ask.
    bool mayAsk(const std::string& protocol, const std::string& host) const;

    // Answers through `done` exactly once.
    void decide(const std::string& protocol, const std::string& host, bool video, bool audio,
                DialogPort& dialogs, std::function<void(bool allowed)> done);

private:
    Site site_;
    std::map<std::string, bool> answers_;
};

}  // namespace quorla
