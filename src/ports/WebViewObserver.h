#pragma once

#include <optional>
#include <string>

#include <vector>

#include <functional>
#include <memory>

#include "ports/DialogPort.h"
#include "ports/DownloadDelegate.h"
#include "ports/DownloadPort.h"
#include "values/ContextMenuEntry.h"
#include "values/LoadError.h"
#include "values/ScriptDialog.h"
#include "values/ScriptDialogAnswer.h"
#include "values/ScriptMessage.h"

namespace quorla {

// What a web view reports to its window's core, always on the main thread.
class WebViewObserver {
public:
    virtual ~WebViewObserver() = default;
    virtual void webViewURLChanged() = 0;
    virtual void webViewTitleChanged() = 0;
    virtual void webViewPageBackgroundChanged() = 0;
    // A main-frame load finished successfully.
    virtual void webViewDidFinish() = 0;
    // The main frame shows a new page.
    virtual void webViewDidCommit() = 0;
    virtual void webViewDidFailLoad(const LoadError& error) = 0;
    virtual void webViewWebContentProcessDidTerminate() = 0;
    // The page called the bridge.
    virtual void webViewDidReceiveScriptMessage(const ScriptMessage& message) = 0;
    // The context menu is about to open: the entries to keep, by position.
    virtual std::vector<size_t> webViewWillOpenContextMenu(
        const std::vector<ContextMenuEntry>& entries) = 0;
    // The page's alert, confirm or prompt; `answer` is called exactly once.
    virtual void webViewRunScriptDialog(const ScriptDialog& dialog,
                                        std::function<void(ScriptDialogAnswer)> answer) = 0;
    // A file input wants files: their paths, or none.
    virtual void webViewRunOpenPanel(
        const DialogPort::OpenPanel& panel,
        std::function<void(std::optional<std::vector<std::string>>)> answer) = 0;
    // The page (whose top document has this origin) asks for the camera or microphone.
    virtual void webViewRequestMediaCapture(const std::string& protocol, const std::string& host,
                                            bool video, bool audio,
                                            std::function<void(bool allowed)> answer) = 0;
    // A navigation became a download; the delegate is told the rest.
    virtual std::shared_ptr<DownloadDelegate> webViewDownloadStarted(
        std::shared_ptr<DownloadPort> download) = 0;
};

}  // namespace quorla
