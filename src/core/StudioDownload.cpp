#include "core/StudioDownload.h"

namespace quorla {

StudioDownload::StudioDownload(int id, Services services)
    : id_(id), services_(std::move(services)) {}

StudioDownload::~StudioDownload() {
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

std::string StudioDownload::temporaryPathFor(const std::string& path, FilePort& files) {
    std::string candidate = path + ".part";
    for (int attempt = 1; attempt < 1000 && files.exists(candidate); ++attempt) {
        candidate = path + "." + std::to_string(attempt) + ".part";
    }
    return candidate;
}

void StudioDownload::decideDestination(const std::string& suggestedFilename) {
    name_ = suggestedFilename;
    DialogPort* dialogs = services_.windowDialogs();
    if (dialogs == nullptr) {
        ended_ = true;
        services_.port->cancel();
        return;
    }
    DialogPort::SavePanel panel;
    panel.suggestedName = suggestedFilename;
    panel.folder = services_.files.downloadsFolder();
    panel.canCreateFolders = true;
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
        self->destination_ = chosen;
        self->name_ = fileName(*chosen);
        self->temporary_ = temporaryPathFor(*chosen, self->services_.files);
        self->services_.port->setDestination(*self->temporary_);
        self->showProgress([weak] {
            if (const auto download = weak.lock()) {
                download->cancel();
            }
        });
        self->scheduleTick();
    });
}

void StudioDownload::showProgress(std::function<void()> onCancel) {
    if (DownloadListPort* window = services_.downloadList()) {
        window->showDownload(id_, name_, progress_.fraction(), progress_.text(),
                             std::move(onCancel));
    }
}

void StudioDownload::scheduleTick() {
    std::weak_ptr<StudioDownload> weak = weak_from_this();
    services_.clock.postAfter(std::chrono::seconds(1), [weak] {
        const auto self = weak.lock();
        if (!self || self->ended_) {
            return;
        }
        self->progress_.tick();
        self->showProgress(nullptr);
        self->scheduleTick();
    });
}

void StudioDownload::progressed(std::uint64_t received, std::optional<std::uint64_t> expected) {
    if (ended_ || !destination_) {
        return;
    }
    progress_.received(received, expected);
    showProgress(nullptr);
}

void StudioDownload::finished(std::uint64_t received, std::optional<std::uint64_t> expected) {
    if (!ended_) {
        ended_ = true;
        removeProgress();
        save(received, expected);
    }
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
    if (!services_.files.replace(*temporary_, *destination_)) {
        removeTemporary();
        reportFailure("The file could not be saved as \u201c" + name_ + "\u201d.");
    }
}

void StudioDownload::failed(bool cancelled, const std::string& description) {
    if (!ended_) {
        ended_ = true;
        removeProgress();
        removeTemporary();
        if (!cancelled) {
            reportFailure(description);
        }
    }
    release();
}

void StudioDownload::cancel() {
    if (!ended_) {
        services_.port->cancel();
    }
}

void StudioDownload::release() {
    const auto keep = shared_from_this();
    services_.running.remove(*this);
}

void StudioDownload::removeProgress() {
    if (DownloadListPort* window = services_.downloadList()) {
        window->removeDownload(id_);
    }
}

void StudioDownload::reportFailure(const std::string& description) {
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
