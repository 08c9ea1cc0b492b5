/*
 * Picks the base URL from the command line and sorts other URLs against it. isStudio() compares
 * hosts alone, staysInApp() adds the schemes and outside hosts that may be shown in the window,
 * and route() divides the site's own paths into home, app and web.
 */
#include "core/Site.h"

#include <glib.h>

#include <algorithm>

#include "config/StudioConfig.h"
#include "glib/GText.h"

namespace quorla {
namespace {

std::string siteHost(std::string_view host) {
    std::string lowered = glib::asciiLowercase(host);
    if (lowered.starts_with("www.")) {
        lowered.erase(0, 4);
    }
    return lowered;
}

Url chooseBaseURL(const std::vector<std::string>& arguments) {
    const auto flag = std::find(arguments.begin(), arguments.end(), "--url");
    if (flag == arguments.end() || std::next(flag) == arguments.end()) {
        return Site::production();
    }
    const auto candidate = Url::parse(*std::next(flag));
    // The constructor dereferences the resolved start URL unchecked, so a base without a host must
    // not get that far.
    if (!candidate || !candidate->host() || candidate->host()->empty()) {
        return Site::production();
    }
    return *candidate;
}

}  // namespace

// The start path begins with "/", so resolving always succeeds against an absolute base
// with a host.
Site::Site(Url base) : base_(std::move(base)), start_(*base_.resolve(startPath)) {}

Site Site::fromArguments(const std::vector<std::string>& arguments) {
    return Site(chooseBaseURL(arguments));
}

const Url& Site::production() {
    // The configured origin has to parse, as the result is dereferenced at once. It is built on
    // the first call and shared from then on.
    static const Url origin = *Url::parse(config::productionOrigin);
    return origin;
}

bool Site::isStudio(const std::optional<Url>& url) const {
    if (!url || !url->host()) {
        return false;
    }
    const auto& baseHost = base_.host();
    return baseHost && siteHost(*url->host()) == siteHost(*baseHost);
}

const std::vector<std::string>& Site::inAppHosts() {
    static const std::vector<std::string> hosts(config::inAppHosts.begin(),
                                                config::inAppHosts.end());
    return hosts;
}

bool Site::staysInApp(const std::optional<Url>& url) const {
    if (!url) {
        return false;
    }
    const std::string& scheme = url->scheme();
    // Decided before the host checks, because these URLs usually have no host and would be turned
    // away there.
    if (scheme == "about" || scheme == "blob" || scheme == "data") {
        return true;
    }
    if (isStudio(url)) {
        return true;
    }
    if (!url->host()) {
        return false;
    }
    const auto& hosts = inAppHosts();
    return std::find(hosts.begin(), hosts.end(), glib::asciiLowercase(*url->host())) != hosts.end();
}

const std::vector<std::string>& Site::appPaths() {
    static const std::vector<std::string> paths = {
        "/books", "/book-export", "/script-to-book", "/library",     "/read",
        "/r",     "/share",       "/login",          "/register",    "/forgot",
        "/reset", "/verify",      "/oauth",          "/invite",      "/user",
        "/plans", "/orders",      "/support",        "/unsubscribe", "/api",
        "/dev"};
    return paths;
}

const std::set<std::string>& Site::homePaths() {
    static const std::set<std::string> paths = {"/", "/start", "/studio"};
    return paths;
}

Site::Route Site::route(const Url& url) const {
    // A foreign URL also gets app, so a caller that means the site's own pages has to ask
    // isStudio() as well.
    if (!isStudio(url)) {
        return Route::app;
    }
    std::string path = url.path();
    if (path.empty()) {
        path = "/";
    }
    // "/books/" is treated as "/books". The size check keeps the root: "//" ends as "/" and not as
    // an empty path.
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    if (homePaths().contains(path)) {
        return Route::home;
    }
    for (const auto& appPath : appPaths()) {
        // The added slash makes whole segments match: "/r" covers "/r/x" but not "/reader", which
        // ends up as web.
        if (path == appPath || path.starts_with(appPath + "/")) {
            return Route::app;
        }
    }
    return Route::web;
}

}  // namespace quorla
