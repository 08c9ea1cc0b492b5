#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ports/DialogPort.h"
#include "values/ContextMenuEntry.h"
#include "values/MediaDevices.h"
#include "values/ScriptDialog.h"
#include "values/ScriptDialogAnswer.h"

namespace quorla {

// What a page asks of the user: its dialogs, files, camera and microphone, and the
// context menu. Every `answer` is called exactly once.
class PageUIDelegate {
public:
    virtual ~PageUIDelegate() = default;
    // The context menu is about to open: the entries to keep, by position.
    virtual std::vector<size_t> webViewWillOpenContextMenu(
        const std::vector<ContextMenuEntry>& entries) = 0;
    // The page's alert, confirm or prompt.
    virtual void webViewRunScriptDialog(const ScriptDialog& dialog,
                                        std::function<void(ScriptDialogAnswer)> answer) = 0;
    // A file input wants files: their paths, or none.
    virtual void webViewRunOpenPanel(
        const DialogPort::OpenPanel& panel,
        std::function<void(std::optional<std::vector<std::string>>)> answer) = 0;
    // The page (whose top document has this origin) asks for the camera, the microphone or
    // the screen.
    virtual void webViewRequestMediaCapture(const std::string& protocol, const std::string& host,
                                            MediaDevices devices,
                                            std::function<void(bool allowed)> answer) = 0;
    // The user clicked, tapped or typed in the page: told of real input only, never of what
    // the page's own scripts do.
    virtual void webViewUserTouchedPage() = 0;
    // The print dialog is about to open, for the menu's Print or (`pageAsked`) the page's own
    // window.print(): whether it may. Once it opened, it is told closed.
    virtual bool webViewPrintDialogOpening(bool pageAsked) = 0;
    virtual void webViewPrintDialogClosed() = 0;
};

}  // namespace quorla
