#pragma once

#include <optional>
#include <string>

#include <vector>

#include "core/ContextMenuEntry.h"
#include "core/LoadError.h"
#include "core/PressEvent.h"
#include "core/ScriptMessage.h"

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
    virtual void webViewMouseDown(const PressEvent& press) = 0;
    // The context menu is about to open: the entries to keep, by position.
    virtual std::vector<size_t> webViewWillOpenContextMenu(
        const std::vector<ContextMenuEntry>& entries) = 0;
    // Where a download of the page goes: a file path, or none to cancel it.
    virtual std::optional<std::string> webViewDownloadDestination(
        const std::string& suggestedFilename) = 0;
};

}  // namespace quorla
