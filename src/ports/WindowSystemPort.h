#pragma once

#include <functional>
#include <memory>

#include "ports/DialogPort.h"
#include "ports/NavigationDelegate.h"
#include "ports/WebViewConfig.h"
#include "ports/WebViewObserver.h"
#include "ports/WebViewPort.h"
#include "ports/WindowConfig.h"
#include "ports/WindowObserver.h"
#include "ports/WindowPort.h"

namespace quorla {

// The application's windows and its turn of the main loop.
class WindowSystemPort {
public:
    virtual ~WindowSystemPort() = default;
    virtual std::unique_ptr<WebViewPort> createWebView(const WebViewConfig& config,
                                                       WebViewObserver& observer,
                                                       NavigationDelegate& navigation) = 0;
    // The window is created hidden, with the web view as its content.
    virtual std::unique_ptr<WindowPort> createWindow(const WindowConfig& config,
                                                     WebViewPort& content,
                                                     WindowObserver& observer) = 0;
    // Dialogs attached to the window, or standing alone without one.
    virtual std::unique_ptr<DialogPort> createDialogs(WindowPort* parent) = 0;
    // The application's window with keyboard focus, or none.
    virtual WindowPort* keyWindow() = 0;
    // Brings the application to the front.
    virtual void activateApplication() = 0;
    // Runs the task on a later turn of the main loop.
    virtual void post(std::function<void()> task) = 0;
};

}  // namespace quorla
