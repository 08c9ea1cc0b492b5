/*
 * Decides whether a page may use capture devices, asking only about those without a stored answer.
 * decide first refuses foreign origins and empty requests, then looks up each wanted device in
 * answers_, and opens a dialog only when something is left to ask. The choice made there is stored
 * per site and device, so later requests can finish without a dialog.
 */
#include "core/MediaPermissions.h"

#include <vector>

namespace quorla {

bool MediaPermissions::mayAsk(const std::string& protocol, const std::string& host) const {
    const auto origin = Url::parse(protocol + "://" + host);
    return origin && site_.isStudio(origin);
}

// At least one device must be set, or nothing follows "to"; decide makes sure of that. Camera and
// screen together give "share your screen and use your camera".
std::string MediaPermissions::question(const std::string& host, MediaDevices devices) {
    std::string use;
    if (devices.camera && devices.microphone) {
        use = "use your camera and microphone";
    } else if (devices.camera) {
        use = "use your camera";
    } else if (devices.microphone) {
        use = "use your microphone";
    }
    std::string asked;
    if (devices.screen) {
        asked = use.empty() ? "share your screen" : "share your screen and " + use;
    } else {
        asked = use;
    }
    return "Allow \u201c" + host + "\u201d to " + asked + "?";
}

void MediaPermissions::decide(const std::string& protocol, const std::string& host,
                              MediaDevices devices, DialogPort& dialogs,
                              std::function<void(bool allowed)> done) {
    if (!mayAsk(protocol, host) || devices == MediaDevices{}) {
        done(false);
        return;
    }
    const std::string site = protocol + "://" + host;
    // What the user has not answered yet for this site; an answer covers what it named.
    MediaDevices unanswered;
    std::vector<Device> asked;
    // Returns false only for a stored refusal. An unwanted device and an unanswered one both
    // return true, the latter after being noted in asked and unanswered.
    const auto consider = [&](bool wanted, Device device, bool& ask) {
        if (!wanted) {
            return true;
        }
        const auto answer = answers_.find({site, device});
        if (answer == answers_.end()) {
            ask = true;
            asked.push_back(device);
            return true;
        }
        return answer->second;
    };
    // One stored refusal refuses the whole request: after a no to the camera, asking for camera
    // and microphone ends without a dialog.
    const bool allowedSoFar =
        consider(devices.camera, Device::camera, unanswered.camera) &&
        consider(devices.microphone, Device::microphone, unanswered.microphone) &&
        consider(devices.screen, Device::screen, unanswered.screen);
    if (!allowedSoFar) {
        done(false);
        return;
    }
    if (asked.empty()) {
        done(true);
        return;
    }
    DialogPort::Message message;
    message.heading = question(host, unanswered);
    message.body = "You can change this by quitting Quorla Studio.";
    // The order matters, because the callback takes button 0 as the permission.
    message.buttons = {"Allow", "Don\u2019t Allow"};
    dialogs.showMessage(message,
                        [this, site, asked, done](const DialogPort::MessageAnswer& answer) {
                            // Only a real choice is kept; a dialog that went away unanswered asks
                            // again.
                            if (answer.button) {
                                for (const Device device : asked) {
                                    answers_[{site, device}] = *answer.button == 0;
                                }
                            }
                            // An empty button does not equal 0, so a dialog closed without a
                            // choice refuses this request.
                            done(answer.button == 0);
                        });
}

}  // namespace quorla
