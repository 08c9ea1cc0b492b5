/*
 * Settles which site the process runs against and measures other addresses by it. setArguments
 * stores the argument list under a mutex, and the first call of baseURL turns that list into one
 * URL that then stays fixed. isStudio compares hosts with that base, and both staysInApp and route
 * start from its answer. route then sorts the site's own pages by two path tables.
 */
#include "core/StudioEnvironment.h"

#include <algorithm>
#include <mutex>

#include "config/StudioConfig.h"

namespace quorla::StudioEnvironment {
namespace {

std::mutex argumentsMutex;
std::vector<std::string> processArguments;

// Changes ASCII letters only, whatever the locale, so the bytes of a UTF-8 sequence pass through
// untouched.
std::string lowercase(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return result;
}

std::string siteHost(std::string_view host) {
    std::string lowered = lowercase(host);
    if (lowered.starts_with("www.")) {
        lowered.erase(0, 4);
    }
    return lowered;
}

}  // namespace

const Url& production() {
    // The configured origin has to parse, because the result is dereferenced directly.
    static const Url origin = *Url::parse(config::productionOrigin);
    return origin;
}

void setArguments(std::vector<std::string> arguments) {
    std::lock_guard lock(argumentsMutex);
    processArguments = std::move(arguments);
}

Url chooseBaseURL(const std::vector<std::string>& arguments) {
    const auto flag = std::find(arguments.begin(), arguments.end(), "--url");
    // A "--url" that ends the list has no value; this test keeps the dereference below inside the
    // list.
    if (flag == arguments.end() || std::next(flag) == arguments.end()) {
        return production();
    }
    const auto candidate = Url::parse(*std::next(flag));
    if (!candidate || !candidate->host()) {
        return production();
    }
    return *candidate;
}

const Url& baseURL() {
    // Function-local statics are initialised once, thread-safely.
    static const Url base = [] {
        std::lock_guard lock(argumentsMutex);
        return chooseBaseURL(processArguments);
    }();
    return base;
}

Url startURL() {
    // The start path begins with "/", so resolving always succeeds against an
    // absolute base with a host.
    return *baseURL().resolve(startPath);
}

bool isStudio(const std::optional<Url>& url) {
    if (!url || !url->host()) {
        return false;
    }
    const auto& baseHost = baseURL().host();
    // Only hosts are compared, so a different scheme or port still counts as the same site.
    return baseHost && siteHost(*url->host()) == siteHost(*baseHost);
}

const std::vector<std::string>& inAppHosts() {
    static const std::vector<std::string> hosts(config::inAppHosts.begin(),
                                                config::inAppHosts.end());
    return hosts;
}

bool staysInApp(const std::optional<Url>& url) {
    if (!url) {
        return false;
    }
    const std::string& scheme = url->scheme();
    // Tested before the hosts, since such addresses normally have none and would be turned away
    // below.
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
    return std::find(hosts.begin(), hosts.end(), lowercase(*url->host())) != hosts.end();
}

const std::vector<std::string>& appPaths() {
    static const std::vector<std::string> paths = {
        "/books", "/book-export", "/script-to-book", "/library",     "/read",
        "/r",     "/share",       "/login",          "/register",    "/forgot",
        "/reset", "/verify",      "/oauth",          "/invite",      "/user",
        "/plans", "/orders",      "/support",        "/unsubscribe", "/api",
        "/dev"};
    return paths;
}

const std::set<std::string>& homePaths() {
    static const std::set<std::string> paths = {"/", "/start", "/studio"};
    return paths;
}

Route route(const Url& url) {
    if (!isStudio(url)) {
        return Route::app;
    }
    std::string path = url.path();
    if (path.empty()) {
        path = "/";
    }
    // "/books//" becomes "/books", while the size test keeps "/" itself.
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    if (homePaths().contains(path)) {
        return Route::home;
    }
    for (const auto& appPath : appPaths()) {
        // The added slash matches whole segments: "/read" covers "/read/3" but not "/reader".
        if (path == appPath || path.starts_with(appPath + "/")) {
            return Route::app;
        }
    }
    return Route::web;
}

}  // namespace quorla::StudioEnvironment
