/*
 * Simulates file operations in memory, with fields that let a test preset the files, the downloads
 * folder and a failing replace.
 */
#pragma once

#include <map>
#include <optional>
#include <string>

#include "ports/FilePort.h"

namespace quorla::fake {

// Files as a map from path to content.
class FakeFiles final : public FilePort {
public:
    bool exists(const std::string& path) override { return files.contains(path); }
    bool replace(const std::string& from, const std::string& to) override {
        // Both failures leave the map untouched. On success an existing target is overwritten: {a:
        // "1", b: "2"} with a replacing b becomes {b: "1"}.
        if (failReplace || !files.contains(from)) {
            return false;
        }
        files[to] = files[from];
        files.erase(from);
        return true;
    }
    void remove(const std::string& path) override { files.erase(path); }
    std::optional<std::string> downloadsFolder() override { return downloads; }

    std::map<std::string, std::string> files;
    std::optional<std::string> downloads = "/home/writer/Downloads";
    bool failReplace = false;
};

}  // namespace quorla::fake
