#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "ports/FilePort.h"

namespace quorla::fake {

// Files as a map from path to content.
class FakeFiles final : public FilePort {
public:
    bool exists(const std::string& path) override { return files.contains(path); }
    bool replace(const std::string& from, const std::string& to) override {
        if (failReplace || !files.contains(from)) {
            return false;
        }
        files[to] = files[from];
        files.erase(from);
        usersOwn.erase(to);
        if (usersOwn.erase(from) > 0) {
            usersOwn.insert(to);
        }
        return true;
    }
    void remove(const std::string& path) override {
        files.erase(path);
        usersOwn.erase(path);
    }
    void giveToUser(const std::string& path) override {
        if (files.contains(path)) {
            usersOwn.insert(path);
        }
    }
    std::optional<std::string> downloadsFolder() override { return downloads; }

    std::map<std::string, std::string> files;
    // The files given the user's own mode; every other is the studio's, private.
    std::set<std::string> usersOwn;
    std::optional<std::string> downloads = "/home/writer/Downloads";
    bool failReplace = false;
};

}  // namespace quorla::fake
