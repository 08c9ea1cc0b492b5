#pragma once

// The bar a window shows above its page while a sign-in runs in the browser.

#include <gtk/gtk.h>

#include <functional>
#include <string>

#include "gtk/SignalConnection.h"
#include "ports/SignInBarPort.h"

namespace quorla::gtk {

// Says what the sign-in waits for, with a button to cancel it; slides in above the page.
class GtkSignInBar final : public SignInBarPort {
public:
    GtkSignInBar();
    GtkSignInBar(const GtkSignInBar&) = delete;
    GtkSignInBar& operator=(const GtkSignInBar&) = delete;

    GtkWidget* widget() const { return revealer_; }
    GtkWidget* button() const { return button_; }
    bool shown() const;
    void showSignInBar(const std::string& message, const std::string& cancelLabel,
                       std::function<void()> onCancel) override;
    void hideSignInBar() override;

private:
    static void onCancel(GtkButton*, gpointer self);

    GtkWidget* revealer_;
    GtkWidget* label_;
    GtkWidget* button_;
    std::function<void()> onCancel_;
    SignalConnection clicked_;
};

}  // namespace quorla::gtk
