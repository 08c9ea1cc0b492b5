#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "values/ClassifiedUrl.h"
#include "values/Url.h"

namespace quorla {

// The site the application shows, and how every URL it meets is classified against it.
// Chosen once from the command line and handed to whoever needs it; it never changes.
class Site {
public:
    static constexpr std::string_view startPath = "/books";

    // The base URL must be absolute and have a host.
    explicit Site(Url base);

    // The base URL that an argument list (the executable's path first) selects: the value
    // after the first "--url" when it parses and has a host, otherwise the production origin.
    static Site fromArguments(const std::vector<std::string>& arguments);
    // The built-in production origin (deployment configuration).
    static const Url& production();

    const Url& baseURL() const { return base_; }
    const Url& startURL() const { return start_; }

    // What the URL is to this site; every rule of one decision reads this one answer.
    ClassifiedUrl classify(const Url& url) const;
    // Whether the URL is one of the site's own, for a question that asks nothing else.
    bool isStudio(const std::optional<Url>& url) const;

    // Sign-in and payment hosts whose pages are shown in the window.
    static const std::vector<std::string>& inAppHosts();
    static const std::vector<std::string>& appPaths();
    static const std::set<std::string>& homePaths();
    // The site's paths that start a provider sign-in (Google, Apple, Facebook).
    static const std::set<std::string>& signInPaths();

private:
    bool isSiteHost(std::string_view lowercaseHost) const;
    ClassifiedUrl::Kind pageKind(const ClassifiedUrl& url) const;

    Url base_;
    Url start_;
    // The base's host in lower case and without "www.", as every host is compared.
    std::optional<std::string> host_;
};

}  // namespace quorla
