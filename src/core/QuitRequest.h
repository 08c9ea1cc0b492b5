#pragma once

#include <functional>
#include <vector>

#include "core/DownloadList.h"
#include "core/PageLeave.h"
#include "core/WeakSelf.h"
#include "core/WindowlessDialogs.h"
#include "ports/DialogPort.h"
#include "ports/WindowSystemPort.h"

namespace quorla {

// Whether the application may quit when the user asks: with downloads running, the user is
// asked first whether to cancel them; then the page of every window may ask to stay. Quitting
// goes ahead only once all agree, and one such asking runs at a time.
class QuitRequest {
public:
    // The open windows as quitting asks them, found afresh each time they are asked.
    struct Windows {
        std::vector<PageLeave*> pagesOldestFirst;
        // The page and the dialogs of the window in front; none when no window is open.
        PageLeave* frontPage = nullptr;
        DialogPort* frontDialogs = nullptr;
    };

    struct Services {
        DownloadList& downloadList;
        WindowSystemPort& windowSystem;
        // Where the downloads question goes when no window is open.
        WindowlessDialogs& windowlessDialogs;
        std::function<Windows()> windows;
    };

    explicit QuitRequest(Services services) : services_(std::move(services)) {}
    QuitRequest(const QuitRequest&) = delete;
    QuitRequest& operator=(const QuitRequest&) = delete;

    // The user asked to quit: `quit` runs only once quitting is agreed, on a later turn.
    void requested(std::function<void()> quit);

private:
    // Asks the pages whether they may go; quits once all may.
    void askPagesThenQuit(std::function<void()> quit);

    Services services_;
    // While the pages are asked whether the application may quit.
    bool askingToQuit_ = false;
    // Lets an answer that comes after the application is gone notice it.
    WeakSelf<QuitRequest> weakSelf_{*this};
};

}  // namespace quorla
