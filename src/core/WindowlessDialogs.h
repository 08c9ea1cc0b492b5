#pragma once

#include <memory>

#include "ports/DialogPort.h"
#include "ports/WindowSystemPort.h"

namespace quorla {

// The application's dialogs that belong to no window, such as the failure of a
// download whose window has closed. They live as long as the application, which
// dismisses any still open when it goes, so no dialog has to keep its asker alive.
class WindowlessDialogs {
public:
    explicit WindowlessDialogs(WindowSystemPort& windowSystem) : windowSystem_(windowSystem) {}

    DialogPort& dialogs() {
        if (!dialogs_) {
            dialogs_ = windowSystem_.createDialogs(nullptr);
        }
        return *dialogs_;
    }

private:
    WindowSystemPort& windowSystem_;
    std::unique_ptr<DialogPort> dialogs_;
};

}  // namespace quorla
