#pragma once

#include <webkit/webkit.h>

#include <functional>
#include <string>
#include <vector>

#include "glib/GObjectRef.h"
#include "gtk/SignalConnection.h"

namespace quorla::gtk {

// Asks a WebKitWebView's page whether it may be left, working around the engine's timing so
// that the page's own question is never skipped and the user's answer to it decides.
class GtkPageLeave {
public:
    // `world` is a script world of the application's own, out of the page's reach.
    GtkPageLeave(WebKitWebView* view, std::string world);
    ~GtkPageLeave();
    GtkPageLeave(const GtkPageLeave&) = delete;
    GtkPageLeave& operator=(const GtkPageLeave&) = delete;

    // `answer` is told true once the page may go, false when the user chose to stay.
    void ask(std::function<void(bool mayLeave)> answer);
    // The user answered the page's question before it is left (however it came to ask).
    void questionAnswered(bool leave);

private:
    static void onClose(WebKitWebView*, gpointer self);
    // Runs `then` once the page's process has answered a script, unless this object went.
    void afterRoundTrip(std::function<void()> then);
    static void onRoundTrip(GObject* view, GAsyncResult* result, gpointer then);
    void answerAll(bool mayLeave);

    WebKitWebView* view_;
    std::string world_;
    glib::GObjectRef<GCancellable> cancellable_;
    // Who waits to hear whether the page may go.
    std::vector<std::function<void(bool mayLeave)>> waiting_;
    // The user's answers to the page's questions: how many, and the last.
    int answers_ = 0;
    bool lastLeft_ = false;
    SignalConnection close_;
};

}  // namespace quorla::gtk
