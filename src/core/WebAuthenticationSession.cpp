#include "core/WebAuthenticationSession.h"

namespace quorla {

WebAuthenticationSession::WebAuthenticationSession(Url url, std::string callbackScheme,
                                                   Completion completion, SignInRegistry& registry)
    : url_(std::move(url)),
      callbackScheme_(std::move(callbackScheme)),
      completion_(std::move(completion)),
      registry_(registry) {}

WebAuthenticationSession::~WebAuthenticationSession() {
    // Goes with its window: the bar goes with it, and a late callback finds nothing.
    if (pending_) {
        pending_ = false;
        registry_.forget(*this);
    }
}

bool WebAuthenticationSession::start() {
    if (pending_ || !registry_.desktop().openExternal(url_)) {
        return false;
    }
    pending_ = true;
    registry_.makePending(shared_from_this());
    if (window_ != nullptr) {
        std::weak_ptr<WebAuthenticationSession> weak = weak_from_this();
        window_->signInBar().showSignInBar(barMessage, barCancel, [weak] {
            if (const auto self = weak.lock(); self && self->pending_) {
                self->finish(std::nullopt, WebAuthenticationError::canceledLogin);
            }
        });
    }
    return true;
}

void WebAuthenticationSession::cancel() {
    if (pending_) {
        end();
    }
}

void WebAuthenticationSession::deliver(const std::optional<Url>& callback) {
    if (!pending_) {
        return;
    }
    if (window_ != nullptr) {
        // The user comes back from the browser to see the result here.
        window_->present();
    }
    finish(callback, std::nullopt);
}

void WebAuthenticationSession::finish(const std::optional<Url>& callback,
                                      std::optional<WebAuthenticationError> error) {
    end();
    // The completion may release this session; keep it alive until it returns.
    const auto keep = shared_from_this();
    const Completion completion = std::move(completion_);
    completion_ = nullptr;
    if (completion) {
        completion(callback, error);
    }
}

void WebAuthenticationSession::end() {
    pending_ = false;
    if (window_ != nullptr) {
        window_->signInBar().hideSignInBar();
    }
    registry_.forget(*this);
}

}  // namespace quorla
