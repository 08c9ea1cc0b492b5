/*
 * Turns a page's requests for dialogs into DialogPort calls and carries the user's choice back
 * through the callback given with the request. Two counts run beside the dialogs:
 * scriptDialogsOpen_ covers the four script kinds, while waitingDialogs_ changes through
 * waitChanged(), which passes the state on to PageLeave. Once windowClosing() has set closing_,
 * new script dialogs, file choosers and print dialogs are turned down. The dialog callbacks hold a
 * weak reference for the counts and the answer separately, so the page is still answered when this
 * object is gone.
 */
#include "core/PageDialogs.h"

namespace quorla {
namespace {

// What the page hears from a dialog it was not let show: an alert dismissed, a confirm
// cancelled, a prompt without text, and a question before leaving that lets it go.
ScriptDialogAnswer refused(ScriptDialog::Kind kind) {
    return ScriptDialogAnswer{kind == ScriptDialog::Kind::beforeUnload, std::nullopt};
}

}  // namespace

PageDialogs::PageDialogs(Services services)
    : services_(std::move(services)), flood_(services_.clock) {
    // The callback holds a plain this, so the destructor has to take it back before the object
    // goes.
    services_.pageLeave.dismissesDialogs([this] { windowClosing(); });
}

PageDialogs::~PageDialogs() {
    services_.pageLeave.dismissesDialogs(nullptr);
}

void PageDialogs::runScriptDialog(const ScriptDialog& dialog,
                                  std::function<void(ScriptDialogAnswer)> answer) {
    const ScriptDialog::Kind kind = dialog.kind;
    // A page the user never touched may not hold its window: as in every browser, only a
    // page the user clicked, tapped or typed in since it loaded asks before it is left.
    if (closing_ || flood_.refused() ||
        (kind == ScriptDialog::Kind::beforeUnload && !activation_.touched())) {
        // Answered before either count moves, so a refused dialog needs no closing step.
        answer(refused(kind));
        return;
    }
    ++scriptDialogsOpen_;
    if (services_.openChanged) {
        services_.openChanged();
    }
    // Both ways of showing a dialog below call this once when it ends, to undo the increment
    // above.
    const auto closed = [weak = weakSelf_.ref()] {
        if (PageDialogs* self = weak.get()) {
            --self->scriptDialogsOpen_;
            if (self->services_.openChanged) {
                self->services_.openChanged();
            }
        }
    };
    DialogPort::Message message;
    // Headed by whose it is, as the desktop's browsers head a page's dialog.
    const auto page = services_.webView.url();
    message.heading =
        page && page->host() && !page->host()->empty() ? *page->host() : services_.untitled;
    message.body = dialog.message;
    switch (kind) {
        case ScriptDialog::Kind::alert:
            message.buttons = {"OK"};
            break;
        case ScriptDialog::Kind::confirm:
            message.buttons = {"OK", "Cancel"};
            break;
        case ScriptDialog::Kind::prompt:
            message.buttons = {"OK", "Cancel"};
            // A prompt without default text still gets an input field, an empty one.
            message.field = dialog.defaultText.value_or("");
            break;
        case ScriptDialog::Kind::beforeUnload:
            // Not counted through waitChanged(): that would tell PageLeave the page is stuck on a
            // dialog, and its next ask() could then be answered yes without asking.
            services_.pageLeave.pageAsks(services_.dialogs, message.heading,
                                         [closed, answer](bool leave) {
                                             closed();
                                             answer(ScriptDialogAnswer{leave, std::nullopt});
                                         });
            return;
    }
    message.holdsWindow = false;
    if (flood_.offersRefusal()) {
        message.check = DialogFlood::refuseLabel;
    }
    waitChanged(+1);
    services_.dialogs.showMessage(message, [kind, answer, closed, weak = weakSelf_.ref()](
                                               const DialogPort::MessageAnswer& result) {
        const bool ok = result.button == 0;
        // The counts drop before the page hears its answer, so whatever the answer sets off finds
        // this dialog already closed.
        closed();
        if (PageDialogs* self = weak.get()) {
            self->flood_.dialogClosed(result.checked);
            self->waitChanged(-1);
        }
        ScriptDialogAnswer reply;
        // An alert or a prompt reports false here even after OK; a prompt tells OK from Cancel by
        // whether it has text.
        reply.confirmed = ok && kind == ScriptDialog::Kind::confirm;
        if (kind == ScriptDialog::Kind::prompt && ok) {
            reply.text = result.fieldText;  // possibly empty, never null
        }
        answer(reply);
    });
}

void PageDialogs::runOpenPanel(
    const DialogPort::OpenPanel& panel,
    std::function<void(std::optional<std::vector<std::string>>)> answer) {
    if (services_.window == nullptr || closing_) {
        answer(std::nullopt);
        return;
    }
    DialogPort::OpenPanel request = panel;
    request.files = true;
    waitChanged(+1);
    services_.dialogs.showOpenPanel(request, [answer = std::move(answer), weak = weakSelf_.ref()](
                                                 std::optional<std::vector<std::string>> paths) {
        if (PageDialogs* self = weak.get()) {
            self->waitChanged(-1);
        }
        answer(std::move(paths));
    });
}

void PageDialogs::requestMediaCapture(const std::string& protocol, const std::string& host,
                                      MediaDevices devices,
                                      std::function<void(bool allowed)> answer) {
    services_.media.decide(protocol, host, devices, services_.dialogs, std::move(answer));
}

bool PageDialogs::printDialogOpening(bool pageAsked) {
    // The menu's Print passes even after the user refused more dialogs; the flood check applies to
    // window.print() alone.
    if (closing_ || (pageAsked && flood_.refused())) {
        return false;
    }
    // Every true must be matched by one printDialogClosed(), or the count stays above zero; after
    // false it must not be called.
    waitChanged(+1);
    return true;
}

void PageDialogs::pageCommitted() {
    activation_.pageCommitted();
    flood_.pageCommitted();
}

void PageDialogs::windowClosing() {
    // Set before the dismissals, so a page that reacts to one by opening another dialog is
    // refused.
    closing_ = true;
    services_.dialogs.dismissAll();
}

void PageDialogs::waitChanged(int by) {
    waitingDialogs_ += by;
    // Told at every change, not just when the state flips: two dialogs opening and closing give
    // counts 1, 2, 1, 0 and so true, true, true, false.
    services_.pageLeave.pageWaitsOnADialog(waitingDialogs_ > 0);
    if (services_.waitChanged) {
        services_.waitChanged(waitingDialogs_ > 0);
    }
}

}  // namespace quorla
