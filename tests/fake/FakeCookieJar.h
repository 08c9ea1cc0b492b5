#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "ports/CookieJarPort.h"

namespace quorla::fake {

// A jar that answers at once, and the private file beside it.
class FakeCookieJar final : public CookieJarPort {
public:
    void all(std::function<void(std::optional<std::vector<Cookie>>)> done) override {
        if (broken) {
            done(std::nullopt);
        } else {
            done(cookies);
        }
    }
    void replace(const std::vector<Cookie>& replacing, std::function<void()> done) override {
        cookies = replacing;
        ++replacements;
        done();
    }
    void keepInPrivateFile(bool carry) override {
        inFile = true;
        carryOver = carry;
    }
    std::optional<std::vector<Cookie>> readPrivateFile() override { return file; }
    void removePrivateFile() override { file.reset(); }

    // As the site sets one: over the cookie of the same name.
    void set(const Cookie& cookie) {
        std::erase_if(cookies, [&](const Cookie& kept) { return kept.sameCookieAs(cookie); });
        cookies.push_back(cookie);
    }

    std::vector<Cookie> cookies;
    std::optional<std::vector<Cookie>> file;
    int replacements = 0;
    // The engine cannot tell what it holds.
    bool broken = false;
    bool inFile = false;
    bool carryOver = false;
};

}  // namespace quorla::fake
