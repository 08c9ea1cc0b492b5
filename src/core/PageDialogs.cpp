#include "core/PageDialogs.h"

namespace quorla {

void PageDialogs::runScriptDialog(const ScriptDialog& dialog,
                                  std::function<void(ScriptDialogAnswer)> answer) {
    // A page the user never touched may not hold its window: as in every browser, only a
    // page the user clicked, tapped or typed in since it loaded asks before it is left.
    if (dialog.kind == ScriptDialog::Kind::beforeUnload && !activation_.touched()) {
        answer(ScriptDialogAnswer{true, std::nullopt});
        return;
    }
    ++scriptDialogsOpen_;
    if (services_.openChanged) {
        services_.openChanged();
    }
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
    switch (dialog.kind) {
        case ScriptDialog::Kind::alert:
            message.buttons = {"OK"};
            break;
        case ScriptDialog::Kind::confirm:
            message.buttons = {"OK", "Cancel"};
            break;
        case ScriptDialog::Kind::prompt:
            message.buttons = {"OK", "Cancel"};
            message.field = dialog.defaultText.value_or("");
            break;
        case ScriptDialog::Kind::beforeUnload:
            services_.pageLeave.pageAsks(services_.dialogs, message.heading,
                                         [closed, answer](bool leave) {
                                             closed();
                                             answer(ScriptDialogAnswer{leave, std::nullopt});
                                         });
            return;
    }
    const ScriptDialog::Kind kind = dialog.kind;
    services_.dialogs.showMessage(
        message, [kind, answer, closed](const DialogPort::MessageAnswer& result) {
            const bool ok = result.button == 0;
            closed();
            ScriptDialogAnswer reply;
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
    if (services_.window == nullptr) {
        answer(std::nullopt);
        return;
    }
    DialogPort::OpenPanel request = panel;
    request.files = true;
    services_.dialogs.showOpenPanel(request, std::move(answer));
}

void PageDialogs::requestMediaCapture(const std::string& protocol, const std::string& host,
                                      MediaDevices devices,
                                      std::function<void(bool allowed)> answer) {
    services_.media.decide(protocol, host, devices, services_.dialogs, std::move(answer));
}

}  // namespace quorla
