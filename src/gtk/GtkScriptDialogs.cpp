#include "gtk/GtkScriptDialogs.h"

#include <optional>
#include <utility>

#include "glib/GUniquePtr.h"
#include "gtk/GtkPageLeave.h"
#include "gtk/WebKitPtrDeleter.h"

namespace quorla::gtk {
namespace {

// The dialog as the core knows it; none for a kind the engine is left to show.
std::optional<ScriptDialog> plainDialog(WebKitScriptDialog* dialog) {
    ScriptDialog plain;
    switch (webkit_script_dialog_get_dialog_type(dialog)) {
        case WEBKIT_SCRIPT_DIALOG_ALERT:
            plain.kind = ScriptDialog::Kind::alert;
            break;
        case WEBKIT_SCRIPT_DIALOG_CONFIRM:
            plain.kind = ScriptDialog::Kind::confirm;
            break;
        case WEBKIT_SCRIPT_DIALOG_PROMPT:
            plain.kind = ScriptDialog::Kind::prompt;
            if (const char* text = webkit_script_dialog_prompt_get_default_text(dialog)) {
                plain.defaultText = text;
            }
            break;
        case WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM:
            plain.kind = ScriptDialog::Kind::beforeUnload;
            break;
        default:
            return std::nullopt;
    }
    plain.message = webkit_script_dialog_get_message(dialog);
    return plain;
}

// The page waits for this answer: whatever becomes of the question, it is given once.
struct Reply {
    explicit Reply(WebKitScriptDialog* pending) : dialog(webkit_script_dialog_ref(pending)) {}
    ~Reply() { webkit_script_dialog_close(dialog.get()); }
    Reply(const Reply&) = delete;
    Reply& operator=(const Reply&) = delete;
    glib::GUniquePtr<WebKitScriptDialog> dialog;
};

}  // namespace

GtkScriptDialogs::GtkScriptDialogs(WebKitWebView* view, PageUIDelegate& ui,
                                   std::weak_ptr<GtkPageLeave> leave)
    : ui_(ui),
      leave_(std::move(leave)),
      scriptDialog_(view, "script-dialog", G_CALLBACK(onScriptDialog), this) {}

gboolean GtkScriptDialogs::onScriptDialog(WebKitWebView*, WebKitScriptDialog* dialog,
                                          gpointer self) {
    const std::optional<ScriptDialog> plain = plainDialog(dialog);
    if (!plain) {
        return FALSE;
    }
    auto reply = std::make_shared<Reply>(dialog);
    const ScriptDialog::Kind kind = plain->kind;
    auto* dialogs = static_cast<GtkScriptDialogs*>(self);
    dialogs->ui_.webViewRunScriptDialog(
        *plain, [reply, kind, leave = dialogs->leave_](const ScriptDialogAnswer& answer) {
            if (kind == ScriptDialog::Kind::confirm || kind == ScriptDialog::Kind::beforeUnload) {
                webkit_script_dialog_confirm_set_confirmed(reply->dialog.get(), answer.confirmed);
            } else if (kind == ScriptDialog::Kind::prompt && answer.text) {
                webkit_script_dialog_prompt_set_text(reply->dialog.get(), answer.text->c_str());
            }
            if (const auto leaving = leave.lock();
                leaving && kind == ScriptDialog::Kind::beforeUnload) {
                leaving->questionAnswered(answer.confirmed);
            }
        });
    // A dialog answered at once (its window closing, its page refused more) is closed only once
    // the engine is done telling of it: closed during the signal, it would be freed twice.
    g_idle_add_once([](gpointer kept) { delete static_cast<std::shared_ptr<Reply>*>(kept); },
                    new std::shared_ptr<Reply>(reply));
    return TRUE;
}

}  // namespace quorla::gtk
