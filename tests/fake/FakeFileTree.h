#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "ports/FileTreePort.h"

namespace quorla::fake {

// Files and folders as a map from path to what is there; tests read which modes were set,
// in order, and which folders were listed.
class FakeFileTree final : public FileTreePort {
public:
    void add(const std::string& path, Kind kind, unsigned mode) { entries[path] = {kind, mode}; }

    Entry look(const std::string& path) override {
        const auto found = entries.find(path);
        return found == entries.end() ? Entry{} : found->second;
    }
    std::vector<std::string> names(const std::string& folder, std::size_t most) override {
        listed.push_back(folder);
        std::vector<std::string> names;
        const std::string prefix = folder + "/";
        for (const auto& [path, entry] : entries) {
            if (names.size() == most) {
                break;
            }
            if (path.starts_with(prefix) && path.find('/', prefix.size()) == std::string::npos) {
                names.push_back(path.substr(prefix.size()));
            }
        }
        return names;
    }
    bool setMode(const std::string& path, unsigned mode) override {
        if (stuck.contains(path)) {
            return false;
        }
        entries[path].mode = mode;
        changed.push_back(path);
        return true;
    }
    unsigned modeOf(const std::string& path) const { return entries.at(path).mode; }

    std::map<std::string, Entry> entries;
    // Paths whose mode cannot be changed.
    std::set<std::string> stuck;
    std::vector<std::string> changed;
    std::vector<std::string> listed;
};

}  // namespace quorla::fake
