#include "gtk/GtkLoadWorkarounds.h"

#include <string_view>
#include <utility>

#include "glib/GText.h"

namespace quorla::gtk {
namespace {

// WebKitGTK cannot load a request with a body, so a form post is made the way a page
// makes one: a form that submits itself at once. Submitting before the page has
// finished loading replaces its history entry, so Back never posts the form again.
std::string autoSubmittingForm(const PageRequest& request) {
    std::string html =
        "<!doctype html><meta charset=\"utf-8\"><body style=\"background:#121315\">"
        "<form method=\"post\" enctype=\"application/x-www-form-urlencoded\" action=\"" +
        glib::markupEscaped(request.url.string()) + "\">";
    for (const auto& [name, value] : request.formFields) {
        html += "<input type=\"hidden\" name=\"" + glib::markupEscaped(name) + "\" value=\"" +
                glib::markupEscaped(value) + "\">";
    }
    html += "</form><script>document.forms[0].submit()</script>";
    return html;
}

}  // namespace

void GtkLoadWorkarounds::post(WebKitWebView* view, const PageRequest& request) {
    webkit_web_view_load_html(view, autoSubmittingForm(request).c_str(),
                              request.url.string().c_str());
    // The form page commits before it even sends the post.
    formPageCommitPending_ = true;
}

void GtkLoadWorkarounds::loadStarted(const char* uri) {
    startedUri_ = uri != nullptr ? uri : "";
}

bool GtkLoadWorkarounds::committed(const char* uri) {
    // The engine answers an address on a port it never uses (the web's list of ports of other
    // protocols) with an empty page and no failure: the load that started for that address ends
    // on "about:blank" without a failure.
    refusedByEngine_ = uri != nullptr && std::string_view(uri) == "about:blank" &&
                       (startedUri_.starts_with("http:") || startedUri_.starts_with("https:"));
    return std::exchange(formPageCommitPending_, false);
}

std::optional<LoadError> GtkLoadWorkarounds::finished() {
    if (!std::exchange(refusedByEngine_, false)) {
        return std::nullopt;
    }
    return LoadError{LoadError::Kind::other, "Web pages may not use this address's port.",
                     startedUri_, false};
}

}  // namespace quorla::gtk
