#include "core/QuitRequest.h"

#include <string>

namespace quorla {

void QuitRequest::requested(std::function<void()> quit) {
    if (askingToQuit_) {
        return;  // the pages are being asked already
    }
    const std::size_t running = services_.downloadList.runningCount();
    if (running == 0) {
        askPagesThenQuit(std::move(quit));
        return;
    }
    DialogPort::Message message;
    message.heading = running == 1 ? "Cancel 1 download and quit?"
                                   : "Cancel " + std::to_string(running) + " downloads and quit?";
    message.body = "What they have saved so far is removed.";
    message.buttons = {"Quit", "Cancel"};
    message.destructive = true;
    // Over the window in front, where the user asked; on its own only when no window is open.
    DialogPort* front = services_.windows().frontDialogs;
    DialogPort* dialogs = front != nullptr ? front : &services_.windowlessDialogs.dialogs();
    // Quitting waits for a later turn: the question is still closing when it answers.
    dialogs->showMessage(message, [weak = weakSelf_.ref(), quit = std::move(quit)](
                                      const DialogPort::MessageAnswer& answer) {
        QuitRequest* self = weak.get();
        if (self != nullptr && answer.button == 0u) {
            self->askPagesThenQuit(quit);
        }
    });
}

void QuitRequest::askPagesThenQuit(std::function<void()> quit) {
    const Windows open = services_.windows();
    askingToQuit_ = true;
    PageLeave::askInTurn(
        open.pagesOldestFirst, open.frontPage,
        [weak = weakSelf_.ref(), quit = std::move(quit)](bool mayLeave) {
            QuitRequest* self = weak.get();
            if (self == nullptr) {
                return;
            }
            self->askingToQuit_ = false;
            if (mayLeave) {
                for (PageLeave* page : self->services_.windows().pagesOldestFirst) {
                    page->applicationQuits();
                }
                // Quitting waits for a later turn: the last page's question may still be
                // closing, and a print dialog's loop ending.
                self->services_.windowSystem.post(quit);
            }
        });
}

}  // namespace quorla
