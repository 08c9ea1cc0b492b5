#pragma once

#include <functional>
#include <string>

namespace quorla {

// A bar above the page while a sign-in runs in the browser.
class SignInBarPort {
public:
    virtual ~SignInBarPort() = default;
    // Its button calls onCancel.
    virtual void showSignInBar(const std::string& message, const std::string& cancelLabel,
                               std::function<void()> onCancel) = 0;
    virtual void hideSignInBar() = 0;
};

}  // namespace quorla
