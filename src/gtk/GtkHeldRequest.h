#pragma once

// A page that asks the engine for something waits until it is answered, whatever becomes of
// the question: this keeps the request until then.

#include <glib-object.h>

#include "glib/GObjectRef.h"

namespace quorla::gtk {

// An engine request the page waits on, kept until it is answered; one that goes unanswered
// (its window closed first) still gets an answer, `unanswered`. Shared by whoever may answer.
template <typename Request, void (*unanswered)(Request*)>
class GtkHeldRequest {
public:
    explicit GtkHeldRequest(Request* pending) : request_(glib::GObjectRef<Request>::ref(pending)) {}
    ~GtkHeldRequest() {
        if (!answered_) {
            unanswered(request_.get());
        }
    }
    GtkHeldRequest(const GtkHeldRequest&) = delete;
    GtkHeldRequest& operator=(const GtkHeldRequest&) = delete;

    Request* request() const { return request_.get(); }
    // The request was answered: it needs nothing more when it goes.
    void answered() { answered_ = true; }

private:
    glib::GObjectRef<Request> request_;
    bool answered_ = false;
};

}  // namespace quorla::gtk
