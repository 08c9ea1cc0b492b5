#include "core/Site.h"

#include <glib.h>

#include <algorithm>

#include "config/StudioConfig.h"
#include "core/QueryItems.h"
#include "glib/GText.h"

namespace quorla {
namespace {

using Kind = ClassifiedUrl::Kind;

// A lower-case host as the site compares it: "www." in front names the same site.
std::string_view withoutWww(std::string_view host) {
    // Works on lower case only, so the host must go through lowercaseHost first. The view returned
    // points into the caller's string, which must outlive it.
    if (host.starts_with("www.")) {
        host.remove_prefix(4);
    }
    return host;
}

std::optional<std::string> lowercaseHost(const Url& url) {
    if (!url.host()) {
        return std::nullopt;
    }
    return glib::asciiLowercase(*url.host());
}

Url chooseBaseURL(const std::vector<std::string>& arguments) {
    const auto flag = std::find(arguments.begin(), arguments.end(), "--url");
    if (flag == arguments.end() || std::next(flag) == arguments.end()) {
        return Site::production();
    }
    const auto candidate = Url::parse(*std::next(flag));
    // A host can be present and still empty, so both are tested before the candidate may become a
    // base.
    if (!candidate || !candidate->host() || candidate->host()->empty()) {
        return Site::production();
    }
    return *candidate;
}

}  // namespace

// The start path begins with "/", so resolving always succeeds against an absolute base
// with a host.
Site::Site(Url base) : base_(std::move(base)), start_(*base_.resolve(startPath)) {
    // Without a host here host_ stays empty, and isSiteHost then matches nothing.
    if (auto host = lowercaseHost(base_)) {
        host_ = std::string(withoutWww(*host));
    }
}

Site Site::fromArguments(const std::vector<std::string>& arguments) {
    return Site(chooseBaseURL(arguments));
}

const Url& Site::production() {
    static const Url origin = *Url::parse(config::productionOrigin);
    return origin;
}

bool Site::isSiteHost(std::string_view lowercaseHost) const {
    return host_ && withoutWww(lowercaseHost) == *host_;
}

bool Site::isStudio(const std::optional<Url>& url) const {
    const auto host = url ? lowercaseHost(*url) : std::nullopt;
    return host && isSiteHost(*host);
}

ClassifiedUrl Site::classify(const Url& url) const {
    const auto host = lowercaseHost(url);
    ClassifiedUrl classified{url, Kind::outside, url.path()};
    // The site's own host is tested before the scheme and the host list, so its pages are always
    // sorted by path.
    if (host && isSiteHost(*host)) {
        classified.kind = pageKind(classified);
        return classified;
    }
    const std::string& scheme = url.scheme();
    if (scheme == "about" || scheme == "blob" || scheme == "data") {
        classified.kind = Kind::document;
        return classified;
    }
    const auto& hosts = inAppHosts();
    if (host && std::find(hosts.begin(), hosts.end(), *host) != hosts.end()) {
        classified.kind = Kind::inAppHost;
    }
    return classified;
}

ClassifiedUrl::Kind Site::pageKind(const ClassifiedUrl& url) const {
    std::string path = url.path.empty() ? "/" : url.path;
    // "/books//" becomes "/books", while the size test keeps "/" itself from becoming empty.
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    if (homePaths().contains(path)) {
        return Kind::landing;
    }
    const auto& app = appPaths();
    if (std::none_of(app.begin(), app.end(), [&](const std::string& appPath) {
            // The added slash keeps the match to whole path segments: "/books/7" belongs to
            // "/books", but "/bookshelf" is a public page.
            return path == appPath || path.starts_with(appPath + "/");
        })) {
        return Kind::publicPage;
    }
    // The sign-in paths lie under "/api" and so pass the test above; one outside every app path
    // would already have been returned as a public page.
    if (!signInPaths().contains(url.path)) {
        return Kind::app;
    }
    // Linking an account from inside the studio stays in the window.
    for (const auto& item : QueryItems::parse(url.url.query())) {
        if (item.name == "link" && item.value == "1") {
            return Kind::app;
        }
    }
    return Kind::signIn;
}

const std::vector<std::string>& Site::inAppHosts() {
    static const std::vector<std::string> hosts(config::inAppHosts.begin(),
                                                config::inAppHosts.end());
    return hosts;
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

const std::set<std::string>& Site::signInPaths() {
    static const std::set<std::string> paths = {"/api/auth/google", "/api/auth/apple",
                                                "/api/auth/facebook"};
    return paths;
}

}  // namespace quorla
