/*
 * Builds the page shown after a failed load and remembers which address to try again. show()
 * chooses the address and marks the page as loading, the next pageCommitted() marks it as showing,
 * and a later commit of another page forgets the address. While it is showing,
 * retryWhenNetworkReturns() gives the address out once.
 */
#include "core/ErrorPage.h"
#include "glib/GText.h"

#include <glib.h>

namespace quorla {
namespace {

// The page follows the desktop's style through prefers-color-scheme, and says what happened in
// plain words before the engine's own, which only someone looking into it needs.
constexpr const char* heading = "Quorla Studio can't reach the studio";

constexpr const char* style =
    "<style>\n"
    "  :root{color-scheme:light dark}\n"
    "  body{font:15px system-ui,sans-serif;display:grid;place-items:center;min-height:100vh;"
    "margin:0;background:#fafafa;color:#1e1e1e}\n"
    "  main{text-align:center;max-width:28em;padding:24px}\n"
    "  h1{font-size:1.4em} p{color:#505050} details{margin-top:16px;color:#505050}\n"
    "  a{display:inline-block;margin-top:12px;padding:8px 16px;border-radius:8px;"
    "background:#1c63cf;color:#fff;text-decoration:none}\n"
    "  a:focus-visible{outline:2px solid currentColor;outline-offset:2px}\n"
    "  @media (prefers-color-scheme:dark){body{background:#242424;color:#fff}"
    "p,details{color:#c0c0c0} a{background:#3584e4;color:#000}}\n"
    "</style>\n";

}  // namespace

std::string ErrorPage::html(const std::string& description, const Url& retry) {
    // The address and the description are escaped because either may hold quotes, ampersands or
    // angle brackets that would break the markup.
    return std::string("<!doctype html><meta charset=\"utf-8\"><title>") + heading + "</title>\n" +
           style + "<main><h1>" + heading +
           "</h1><p>Check the connection to the network, then try again.</p>"
           "<a href=\"" +
           glib::markupEscaped(retry.string()) +
           "\">Try again</a><details><summary>Details</summary><p>" +
           glib::markupEscaped(description) + "</p></details></main>";
}

std::optional<std::string> ErrorPage::show(const LoadError& error,
                                           const std::optional<Url>& current, const Url& startURL) {
    // Other kinds get no page and leave the remembered state as it was.
    if (error.kind != LoadError::Kind::other) {
        return std::nullopt;
    }
    std::optional<Url> failed;
    // The failing address is used only if its page was not yet committed. Otherwise, or if it is
    // absent or does not parse, the current page is retried, or the start page if there is none.
    if (!error.afterCommit && error.failingUri) {
        failed = Url::parse(*error.failingUri);
    }
    retry_ = failed ? *failed : current.value_or(startURL);
    loading_ = true;
    return html(error.description, *retry_);
}

void ErrorPage::pageCommitted() {
    // Takes the flag before it is cleared, so only the first commit after show() counts as the
    // error page.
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
    // Cleared so that a network returning twice causes one retry.
    showing_ = false;
    return retry_;
}

}  // namespace quorla
