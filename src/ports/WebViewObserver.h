#pragma once

#include <optional>
#include <string>

#include "core/LoadError.h"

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
    // Where a download of the page goes: a file path, or none to cancel it.
    virtual std::optional<std::string> webViewDownloadDestination(
        const std::string& suggestedFilename) = 0;
};

}  // namespace quorla
