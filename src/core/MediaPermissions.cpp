#include "core/MediaPermissions.h"

namespace quorla {

bool MediaPermissions::mayAsk(const std::string& protocol, const std::string& host) const {
    const auto origin = Url::parse(protocol + "://" + host);
    return origin && site_.isStudio(origin);
}

void MediaPermissions::decide(const std::string& protocol, const std::string& host, bool video,
                              bool audio, DialogPort& dialogs,
                              std::function<void(bool allowed)> done) {
    if (!mayAsk(protocol, host)) {
        done(false);
        return;
    }
    const std::string site = protocol + "://" + host;
    if (const auto answer = answers_.find(site); answer != answers_.end()) {
        done(answer->second);
        return;
    }
    const std::string devices = video && audio ? "camera and microphone"
                                : video        ? "camera"
                                               : "microphone";
    DialogPort::Message message;
    message.text = "Allow \u201c" + host + "\u201d to use your " + devices + "?";
    message.detail = "You can change this by quitting Quorla Studio.";
    message.buttons = {"Allow", "Don\u2019t Allow"};
    dialogs.showMessage(message, [this, site, done](const DialogPort::MessageAnswer& answer) {
        // Only a real choice is kept; a dialog that went away unanswered asks again.
        if (answer.button) {
            answers_[site] = *answer.button == 0;
        }
        done(answer.button == 0);
    });
}

}  // namespace quorla
