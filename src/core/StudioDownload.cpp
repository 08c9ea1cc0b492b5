#include "core/StudioDownload.h"

namespace quorla {

StudioDownload::StudioDownload(Services services) : services_(std::move(services)) {}

StudioDownload::~StudioDownload() {
    // Let go of before any ending, the download would leave its partial file behind; after an
    // ending the file has already been dealt with.
    if (!ended_) {
        removeTemporary();
    }
}

void StudioDownload::removeTemporary() {
    if (temporary_) {
        services_.files.remove(*temporary_);
        // The engine writes beside the destination it was given until the end; it removes
        // its side file itself when it cancels, but not always when the connection fails.
        services_.files.remove(*temporary_ + ".wkdownload");
    }
}

std::string StudioDownload::fileName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Stays in the destination's folder and avoids names already taken: for "b.pdf" it tries
// "b.pdf.part", then "b.pdf.1.part", "b.pdf.2.part" and so on.
std::string StudioDownload::temporaryPathFor(const std::string& path, FilePort& files) {
    std::string candidate = path + ".part";
    for (int attempt = 1; attempt < 1000 && files.exists(candidate); ++attempt) {
        candidate = path + "." + std::to_string(attempt) + ".part";
    }
    return candidate;
}

void StudioDownload::decideDestination(const std::string& suggestedFilename) {
    name_ = suggestedFilename;
    if (services_.destination) {
        saveTo(*services_.destination);
        return;
    }
    DialogPort* dialogs = services_.windowDialogs();
    if (dialogs == nullptr) {
        // Set before the engine is told, so that its later report finds the download ended and
        // failed() only releases it, without a message.
        ended_ = true;
        services_.port->cancel();
        return;
    }
    DialogPort::SavePanel panel;
    panel.suggestedName = suggestedFilename;
    panel.folder = services_.files.downloadsFolder();
    panel.canCreateFolders = true;
    // Weak, so that an open save panel does not keep the download alive.
    std::weak_ptr<StudioDownload> weak = weak_from_this();
    dialogs->showSavePanel(panel, [weak](const std::optional<std::string>& chosen) {
        const auto self = weak.lock();
        if (!self || self->ended_) {
            return;  // it failed while the user was choosing
        }
        if (!chosen) {
            self->ended_ = true;
            self->services_.port->cancel();  // without a message
            return;
        }
        self->saveTo(*chosen);
    });
}

void StudioDownload::saveTo(const std::string& destination) {
    destination_ = destination;
    // From here on messages and the list use the name that was chosen, not the one suggested.
    name_ = fileName(destination);
    temporary_ = temporaryPathFor(destination, services_.files);
    services_.port->setDestination(*temporary_);
    std::weak_ptr<StudioDownload> weak = weak_from_this();
    listed_ = services_.list.begin(name_, destination, services_.port->url(),
                                   {[weak] {
                                        if (const auto download = weak.lock()) {
                                            download->cancel();
                                        }
                                    },
                                    services_.windowActive});
    scheduleTick();
}

// Each tick arms the next, and the chain stops once the download has ended or is gone. It keeps
// the entry up to date while no data arrives and progressed() is not called.
void StudioDownload::scheduleTick() {
    std::weak_ptr<StudioDownload> weak = weak_from_this();
    services_.clock.postAfter(std::chrono::seconds(1), [weak] {
        const auto self = weak.lock();
        if (!self || self->ended_) {
            return;
        }
        self->progress_.tick();
        if (self->listed_) {
            self->services_.list.progressed(*self->listed_, self->progress_);
        }
        self->scheduleTick();
    });
}

void StudioDownload::progressed(std::uint64_t received, std::optional<std::uint64_t> expected) {
    if (ended_ || !destination_) {
        return;
    }
    progress_.received(received, expected);
    // The engine reports every chunk, many a second: the list hears of the first at once and
    // of the rest on the once-a-second tick, so the lists of every window are not drawn anew
    // for each chunk of each download.
    if (listed_ && !progressShown_) {
        progressShown_ = true;
        services_.list.progressed(*listed_, progress_);
    }
}

void StudioDownload::finished(std::uint64_t received, std::optional<std::uint64_t> expected) {
    if (!ended_) {
        ended_ = true;
        save(received, expected);
    }
    // Runs even if the download had ended before: one given up in the save panel sets ended_
    // itself but still has to leave the running list.
    release();
}

void StudioDownload::save(std::uint64_t received, std::optional<std::uint64_t> expected) {
    if (!destination_ || !temporary_) {
        return;
    }
    // The engine ends a body cut off by a dropped connection as if it were whole;
    // saving it would replace a good file with a broken one.
    if (expected && received < *expected) {
        removeTemporary();
        reportFailure("The connection was lost before the whole file arrived.");
        return;
    }
    // Written by the engine under the studio's private umask; the saved file is the user's.
    services_.files.giveToUser(*temporary_);
    if (!services_.files.replace(*temporary_, *destination_)) {
        removeTemporary();
        reportFailure("The file could not be saved as \u201c" + name_ + "\u201d.");
        return;
    }
    if (listed_) {
        services_.list.finished(*listed_);
    }
}

void StudioDownload::failed(bool cancelled, const std::string& description) {
    if (!ended_) {
        ended_ = true;
        removeTemporary();
        // A cancel was asked for, so it shows in the list alone and opens no message.
        if (cancelled) {
            if (listed_) {
                services_.list.cancelled(*listed_);
            }
        } else {
            reportFailure(description);
        }
    }
    release();
}

// Only asks the engine and leaves ended_ unset: the cancelled report that follows must still get
// through failed() to remove the temporary file and update the list.
void StudioDownload::cancel() {
    if (!ended_) {
        services_.port->cancel();
    }
}

void StudioDownload::release() {
    const auto keep = shared_from_this();
    if (services_.ended) {
        services_.ended(*this);
    }
}

void StudioDownload::reportFailure(const std::string& description) {
    // The entry is marked first, so the failure is on record even when no dialog can be shown.
    if (listed_) {
        services_.list.failed(*listed_, description);
    }
    DialogPort::Message message;
    message.heading = "Download failed";
    // Which file, when there are several under way.
    message.body = name_.empty()
                       ? description
                       : "\u201c" + name_ + "\u201d could not be downloaded. " + description;
    message.buttons = {"OK"};
    DialogPort* dialogs = services_.windowDialogs();
    if (dialogs == nullptr) {
        if (const auto windowless = services_.windowlessDialogs.lock()) {
            dialogs = &windowless->dialogs();
        }
    }
    if (dialogs != nullptr) {
        dialogs->showMessage(message, [](const DialogPort::MessageAnswer&) {});
    }
}

}  // namespace quorla
