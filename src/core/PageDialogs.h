#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/DialogFlood.h"
#include "core/MediaPermissions.h"
#include "core/PageLeave.h"
#include "core/StudioWebView.h"
#include "core/UserActivation.h"
#include "core/WeakSelf.h"
#include "ports/DialogPort.h"
#include "ports/WindowPort.h"
#include "values/MediaDevices.h"
#include "values/ScriptDialog.h"
#include "values/ScriptDialogAnswer.h"

namespace quorla {

// What a page asks of the user, put in its window's dialogs: its alerts, confirms and prompts,
// its question before it is left, files for its file inputs, and the camera, microphone or
// screen. Every answer is given exactly once, even when the window goes first. A page the user
// has not touched does not ask before it is left, a page flooding its window with dialogs can
// be refused any more, and closing the window wins over whatever the page has open.
class PageDialogs {
public:
    struct Services {
        // The window's dialogs; they outlive this object.
        DialogPort& dialogs;
        // Shows the page's question before it is left, and hears the answer.
        PageLeave& pageLeave;
        MediaPermissions& media;
        // Whose page it is: its host heads the page's dialogs.
        const StudioWebView& webView;
        // Null once the window is gone.
        WindowPort* window;
        // Heads a page's dialog when its page has no host.
        std::string untitled;
        // Told when a script dialog opens or closes.
        std::function<void()> openChanged;
        // The clock that tells a flood of dialogs from dialogs far apart.
        WindowSystemPort& clock;
        // Told whether the page waits on one of its dialogs.
        std::function<void(bool waits)> waitChanged;
    };

    explicit PageDialogs(Services services);
    ~PageDialogs();
    PageDialogs(const PageDialogs&) = delete;
    PageDialogs& operator=(const PageDialogs&) = delete;

    // The page's alert, confirm, prompt or question before it is left.
    void runScriptDialog(const ScriptDialog& dialog,
                         std::function<void(ScriptDialogAnswer)> answer);
    // A file input wants files: their paths, or none.
    void runOpenPanel(const DialogPort::OpenPanel& panel,
                      std::function<void(std::optional<std::vector<std::string>>)> answer);
    // The page (whose top document has this origin) asks for the camera, the microphone or
    // the screen.
    void requestMediaCapture(const std::string& protocol, const std::string& host,
                             MediaDevices devices, std::function<void(bool allowed)> answer);

    // Whether one of the page's script dialogs is open: Escape is then the dialog's key, not
    // Stop's.
    bool scriptDialogOpen() const { return scriptDialogsOpen_ > 0; }
    // Whether the page waits on the user in an alert, confirm, prompt, file chooser or print
    // dialog: it cannot answer whether it may go meanwhile, nor have asked to stay.
    bool pageWaitsOnADialog() const { return waitingDialogs_ > 0; }

    // The print dialog is about to open, for the menu's Print or (`pageAsked`) the page's
    // window.print(): whether it may. A page refused more dialogs, or whose window closes, gets
    // none.
    bool printDialogOpening(bool pageAsked);
    void printDialogClosed() { waitChanged(-1); }

    // The user clicked, tapped or typed in the page.
    void userTouched() { activation_.userTouched(); }
    // A new document: untouched, and allowed dialogs again.
    void pageCommitted();
    // The window closes over the page's open dialogs: each is answered as dismissed, and
    // whatever the page opens from now on is answered at once.
    void windowClosing();

private:
    // An alert, confirm, prompt, file chooser or print dialog of the page opens or ends.
    void waitChanged(int by);

    Services services_;
    int scriptDialogsOpen_ = 0;
    // Alerts, confirms, prompts, file choosers and print dialogs open; the question before
    // leaving is not one of them.
    int waitingDialogs_ = 0;
    UserActivation activation_;
    DialogFlood flood_;
    bool closing_ = false;
    // Lets a dialog answered after its window went notice that nobody counts it any more.
    WeakSelf<PageDialogs> weakSelf_{*this};
};

}  // namespace quorla
