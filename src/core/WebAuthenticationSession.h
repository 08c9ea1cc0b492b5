#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/SignInRegistry.h"
#include "core/WebAuthenticationError.h"
#include "ports/WindowPort.h"
#include "values/Url.h"

namespace quorla {

// One provider sign-in run in the user's own browser (OAuth for native apps): identity
// providers refuse sign-in inside embedded web views, and every web view of ours is one.
// The flow ends with the browser opening a URL of our scheme, which the desktop hands
// back to the running application; the broker delivers it here. Meanwhile the window
// shows a bar to cancel.
class WebAuthenticationSession : public std::enable_shared_from_this<WebAuthenticationSession> {
public:
    using Completion = std::function<void(const std::optional<Url>& callback,
                                          std::optional<WebAuthenticationError>)>;

    static constexpr const char* barMessage = "Continue signing in in your browser";
    static constexpr const char* barCancel = "Cancel";

    WebAuthenticationSession(Url url, std::string callbackScheme, Completion completion,
                             SignInRegistry& registry);
    ~WebAuthenticationSession();
    WebAuthenticationSession(const WebAuthenticationSession&) = delete;
    WebAuthenticationSession& operator=(const WebAuthenticationSession&) = delete;

    // The window that shows the bar and is brought forward when the browser is done.
    void setPresentationWindow(WindowPort* window) { window_ = window; }
    // Opens the browser; false when nothing can open the URL.
    bool start();
    // Ends the sign-in without completing it: a late callback then does nothing.
    void cancel();

    bool isPending() const { return pending_; }
    const std::string& callbackScheme() const { return callbackScheme_; }

    // From the broker; none for a callback that could not be read.
    void deliver(const std::optional<Url>& callback);

private:
    void finish(const std::optional<Url>& callback, std::optional<WebAuthenticationError> error);
    void end();

    Url url_;
    std::string callbackScheme_;
    Completion completion_;
    SignInRegistry& registry_;
    WindowPort* window_ = nullptr;
    bool pending_ = false;
};

}  // namespace quorla
