#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "ports/DialogPort.h"
#include "ports/DownloadDelegate.h"
#include "ports/DownloadPort.h"
#include "ports/WebViewConfig.h"
#include "ports/WebViewDelegates.h"
#include "ports/WebViewPort.h"
#include "ports/WindowConfig.h"
#include "ports/WindowObserver.h"
#include "ports/WindowPort.h"

namespace quorla {

// The application's windows and its turn of the main loop.
class WindowSystemPort {
public:
    virtual ~WindowSystemPort() = default;
    // A hidden window and the web view it shows, made together.
    virtual std::unique_ptr<WindowPort> createWindow(const WindowConfig& config,
                                                     const WebViewConfig& webViewConfig,
                                                     WindowObserver& observer,
                                                     const WebViewDelegates& delegates) = 0;
    // Dialogs attached to the window, or standing alone without one.
    virtual std::unique_ptr<DialogPort> createDialogs(WindowPort* parent) = 0;
    // The application's window with keyboard focus, or none.
    virtual WindowPort* keyWindow() = 0;
    // Brings the application to the front.
    virtual void activateApplication() = 0;
    // Runs the task on a later turn of the main loop.
    virtual void post(std::function<void()> task) = 0;
    // Runs the task once the time has passed; whoever it reaches must still be there.
    virtual void postAfter(std::chrono::milliseconds delay, std::function<void()> task) = 0;
    // Downloads the URL outside any page, as a retry does; `attach` gets the engine's
    // download and returns who follows it.
    virtual void startDownload(
        const std::string& url,
        std::function<std::shared_ptr<DownloadDelegate>(std::shared_ptr<DownloadPort>)> attach) = 0;
};

}  // namespace quorla
