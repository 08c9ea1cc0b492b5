#pragma once

#include <string>

#include "values/Url.h"

namespace quorla {

// A URL and what it is to the site the application shows, worked out once (Site::classify) so
// that every rule of one decision reads the same answer. Scheme and host are compared in lower
// case, as RFC 3986 has them; the path is decoded once.
struct ClassifiedUrl {
    enum class Kind {
        // A page of the site that the studio shows.
        app,
        // One of the site's landing pages, which the studio replaces by its start page.
        landing,
        // A page of the site for the public (the blog, say), which belongs in the browser.
        publicPage,
        // A page of the site that starts a provider sign-in.
        signIn,
        // A document of no host of its own on the web (about:, blob:, data:), which may stay in
        // the window if it is the window's to show.
        document,
        // A sign-in or payment host whose pages are shown in the window.
        inAppHost,
        // Everything else.
        outside,
    };

    Url url;
    Kind kind = Kind::outside;
    // The path percent-decoded (as Url::path() gives it).
    std::string path;

    const std::string& scheme() const { return url.scheme(); }
    // One of the site's own pages, whatever its kind.
    bool onSite() const {
        return kind == Kind::app || kind == Kind::landing || kind == Kind::publicPage ||
               kind == Kind::signIn;
    }
    // Shown in the window rather than handed to the browser, if the window may show it.
    bool staysInApp() const { return kind != Kind::outside; }
};

}  // namespace quorla
