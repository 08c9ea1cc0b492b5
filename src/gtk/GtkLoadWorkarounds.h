#pragma once

#include <webkit/webkit.h>

#include <optional>
#include <string>

#include "values/LoadError.h"
#include "values/PageRequest.h"

namespace quorla::gtk {

// The engine loads pages as the studio needs but for two things, made up for here: it cannot
// load a request with a body, so a post is sent from a form of our own, and it answers an
// address on a port it refuses with an empty page rather than a failure.
class GtkLoadWorkarounds {
public:
    // Posts the request's form fields from a page that submits them at once.
    void post(WebKitWebView* view, const PageRequest& request);
    // Nothing of ours is pending any more: another load, a failure or a stop came first.
    void reset() { formPageCommitPending_ = false; }
    // The main frame started loading the address.
    void loadStarted(const char* uri);
    // The main frame committed to the address. Whether the page is the form our post is sent
    // from, the post's answer still to come.
    bool committed(const char* uri);
    // The main frame finished: the failure to tell of instead, when the engine refused the port.
    std::optional<LoadError> finished();

private:
    // The address the current load started for.
    std::string startedUri_;
    bool refusedByEngine_ = false;
    // The next page to commit is the form that makes our own post, not the site's answer.
    bool formPageCommitPending_ = false;
};

}  // namespace quorla::gtk
