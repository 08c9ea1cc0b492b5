#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "values/Cookie.h"

namespace quorla {

// The web engine's cookie jar, shared by every window, kept in memory unless told to keep
// it in a file; and the file an earlier version kept it in.
class CookieJarPort {
public:
    virtual ~CookieJarPort() = default;
    // Everything the jar holds now; none when the engine could not tell.
    virtual void all(std::function<void(std::optional<std::vector<Cookie>>)> done) = 0;
    // Replaces what the jar holds; `done` once the engine holds them.
    virtual void replace(const std::vector<Cookie>& cookies, std::function<void()> done) = 0;
    // From now on the jar lives in the application's private file. With `carryOver`, the
    // cookies set in memory so far go into it, over those of the file of the same name.
    virtual void keepInPrivateFile(bool carryOver) = 0;
    // The cookies of the private file, which no jar uses now; none without a file.
    virtual std::optional<std::vector<Cookie>> readPrivateFile() = 0;
    virtual void removePrivateFile() = 0;
};

}  // namespace quorla
