#include "gtk/GtkPageLeave.h"

#include <memory>
#include <utility>

#include "glib/GOutPtr.h"
#include "glib/GUniquePtr.h"

namespace quorla::gtk {

GtkPageLeave::GtkPageLeave(WebKitWebView* view, std::string world)
    : view_(view),
      world_(std::move(world)),
      cancellable_(glib::GObjectRef<GCancellable>::adopt(g_cancellable_new())),
      close_(view, "close", G_CALLBACK(onClose), this) {}

GtkPageLeave::~GtkPageLeave() {
    g_cancellable_cancel(cancellable_.get());
}

// The engine runs the page's beforeunload handlers (its question comes as a script dialog)
// and says "close" once the page may go, at once when it has nothing to ask. But it gives the
// page's process only 50 ms to start asking, and as long to answer once the user answered,
// then says "close" whatever the page says; and it drops the answer to a try made while an
// earlier one is still finishing. So a try is made right after a script's round trip to the
// page's process, and a "close" is believed only after another: the process answers it once
// it is done with the page's handlers and with any question they asked, whose answer then
// decides. A page that does not answer at all is the core's to let go.
void GtkPageLeave::ask(std::function<void(bool mayLeave)> answer) {
    waiting_.push_back(std::move(answer));
    afterRoundTrip([this] { webkit_web_view_try_close(view_); });
}

void GtkPageLeave::questionAnswered(bool leave) {
    ++answers_;
    lastLeft_ = leave;
    // Staying ends a close or a quit waiting for the page; leaving lets the engine say the
    // page may go.
    if (!leave) {
        answerAll(false);
    }
}

void GtkPageLeave::onClose(WebKitWebView*, gpointer self) {
    auto* leave = static_cast<GtkPageLeave*>(self);
    // Whose answer counts: one given after this moment was to a question still being asked.
    const int seen = leave->answers_;
    leave->afterRoundTrip([leave, seen] {
        if (leave->answers_ != seen && !leave->lastLeft_) {
            return;  // the page asked after all, and the user stayed
        }
        // A page's script closing its own window is not obeyed; only a page that was asked
        // whether it may go is let go.
        leave->answerAll(true);
    });
}

void GtkPageLeave::afterRoundTrip(std::function<void()> then) {
    webkit_web_view_evaluate_javascript(view_, "0", -1, world_.c_str(), nullptr, cancellable_.get(),
                                        onRoundTrip, new std::function<void()>(std::move(then)));
}

void GtkPageLeave::onRoundTrip(GObject* view, GAsyncResult* result, gpointer data) {
    const std::unique_ptr<std::function<void()>> then(static_cast<std::function<void()>*>(data));
    glib::GUniquePtr<GError> error;
    glib::GObjectRef<JSCValue>::adopt(webkit_web_view_evaluate_javascript_finish(
        WEBKIT_WEB_VIEW(view), result, glib::GOutPtr(error)));
    if (g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
        return;  // this object is gone
    }
    // Without a page process the script fails at once, and the engine lets the page go.
    (*then)();
}

void GtkPageLeave::answerAll(bool mayLeave) {
    // A copy: an answer may close the window or ask again.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (const auto& answer : waiting) {
        answer(mayLeave);
    }
}

}  // namespace quorla::gtk
