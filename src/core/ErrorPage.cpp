#include "core/ErrorPage.h"
#include "glib/GText.h"

#include <glib.h>

namespace quorla {
namespace {

constexpr const char* head =
    "<!doctype html><meta charset=\"utf-8\"><title>Can't reach Quorla</title>\n"
    "<style>\n"
    "  body{font:15px -apple-system,system-ui;display:grid;place-items:center;height:100vh;"
    "margin:0;background:#16161a;color:#eee}\n"
    "  main{text-align:center;max-width:420px} p{color:#aaa} "
    "a{display:inline-block;margin-top:12px;padding:8px 16px;border-radius:8px;"
    "background:#3b6cff;color:#fff;text-decoration:none}\n"
    "</style>\n"
    "<main><h2>Can't reach Quorla Studio</h2><p>";

}  // namespace

std::string ErrorPage::html(const std::string& description, const Url& retry) {
    return std::string(head) + glib::markupEscaped(description) + "</p><a href=\"" +
           glib::markupEscaped(retry.string()) + "\">Try again</a></main>";
}

std::optional<std::string> ErrorPage::show(const LoadError& error,
                                           const std::optional<Url>& current, const Url& startURL) {
    if (error.kind != LoadError::Kind::other) {
        return std::nullopt;
    }
    std::optional<Url> failed;
    if (!error.afterCommit && error.failingUri) {
        failed = Url::parse(*error.failingUri);
    }
    retry_ = failed ? *failed : current.value_or(startURL);
    loading_ = true;
    return html(error.description, *retry_);
}

void ErrorPage::pageCommitted() {
    showing_ = loading_;
    loading_ = false;
    if (!showing_) {
        retry_.reset();
    }
}

std::optional<Url> ErrorPage::retryWhenNetworkReturns() {
    if (!showing_ || !retry_) {
        return std::nullopt;
    }
    showing_ = false;
    return retry_;
}

}  // namespace quorla
