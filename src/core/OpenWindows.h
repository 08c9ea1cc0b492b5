#pragma once

#include <optional>
#include <string>
#include <vector>

#include "values/Url.h"

namespace quorla {

// The application's open windows as what comes from outside reaches them (a link, a click on
// a notification): by the id a notification carries, by the page a window shows, the one in
// front, or a new one. The application delegate is the one implementation.
class OpenWindows {
public:
    struct Shown {
        std::string id;
        // None before its first page.
        std::optional<Url> page;
    };

    virtual ~OpenWindows() = default;
    // Oldest first.
    virtual std::vector<Shown> shown() const = 0;
    // The window with the keyboard, else the newest; none when no window is open.
    virtual std::optional<std::string> front() const = 0;
    // Opens a window as every window is opened: none when the URL went to the browser instead.
    virtual std::optional<std::string> open(const Url& url) = 0;
    // Brings the window forward showing the site path, unless it shows it already; false when
    // no window has this id (it closed).
    virtual bool reveal(const std::string& id, const std::optional<std::string>& path) = 0;
    // Brings the window forward with its downloads list open; false when it is gone or has no
    // place to open the list from.
    virtual bool revealDownloads(const std::string& id) = 0;
};

}  // namespace quorla
