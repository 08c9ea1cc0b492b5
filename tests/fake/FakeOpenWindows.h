#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/OpenWindows.h"

namespace quorla::fake {

// Open windows by id and page, with what was asked of them on record. A window opened here
// is given the id "new-<n>" and shows the URL it was opened at.
class FakeOpenWindows final : public OpenWindows {
public:
    std::vector<Shown> shown() const override { return windows; }
    std::optional<std::string> front() const override {
        if (windows.empty()) {
            return std::nullopt;
        }
        return frontId.value_or(windows.back().id);
    }
    std::optional<std::string> open(const Url& url) override {
        opened.push_back(url.string());
        if (!opensWindows) {
            return std::nullopt;
        }
        windows.push_back({"new-" + std::to_string(opened.size()), url});
        return windows.back().id;
    }
    bool reveal(const std::string& id, const std::optional<std::string>& path) override {
        if (!has(id)) {
            return false;
        }
        revealed.push_back({id, path});
        return true;
    }
    bool revealDownloads(const std::string& id) override {
        if (!has(id) || !canShowDownloads) {
            return false;
        }
        downloadsRevealed.push_back(id);
        return true;
    }

    std::vector<Shown> windows;
    std::optional<std::string> frontId;
    // False: every URL went to the browser.
    bool opensWindows = true;
    // False: no window has a place to open its downloads list from.
    bool canShowDownloads = true;

    std::vector<std::string> opened;
    std::vector<std::pair<std::string, std::optional<std::string>>> revealed;
    std::vector<std::string> downloadsRevealed;

private:
    bool has(const std::string& id) const {
        for (const auto& window : windows) {
            if (window.id == id) {
                return true;
            }
        }
        return false;
    }
};

}  // namespace quorla::fake
