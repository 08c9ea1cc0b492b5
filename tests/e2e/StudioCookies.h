#pragma once

// The site's cookies where a test looks for them: in the engine's jar, in the user's keyring,
// in a request the site received.

#include <map>
#include <string>

#include "StudioHarness.h"
#include "fixture/RecordedRequest.h"

namespace quorla::e2e {

class StudioCookies {
public:
    // What the engine's jar holds, by name.
    static std::map<std::string, std::string> inEngine(StudioHarness& studio);
    // What the keyring holds for the studio showing the test's site, read as the user's own
    // tools would find it: by the application and the site. "" when nothing.
    static std::string sealed();
    // Waits until the keyring holds the text, looking a few times a second.
    static bool waitUntilSealed(const std::string& text);
    // The value of a cookie the request carried, or "".
    static std::string inRequest(const fixture::RecordedRequest& request, const std::string& name);
    // Where the studio keeps the jar when no keyring answers.
    static std::string privateFile();
};

}  // namespace quorla::e2e
