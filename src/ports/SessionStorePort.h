#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace quorla {

// Where the open windows are kept between runs: one small file.
class SessionStorePort {
public:
    struct Reading {
        // None when there is no file.
        std::optional<std::string> text;
        // Why an existing file could not be read; empty when it could.
        std::string problem;
        // Larger than the reader would take: left unread, and no text.
        bool tooLarge = false;
    };

    virtual ~SessionStorePort() = default;
    // Reads at most `largest` bytes: a larger file is not read at all.
    virtual Reading read(std::size_t largest) = 0;
    // Replaces the file in one step: a write cut short leaves the file as it was. Gives why
    // it could not, or none.
    virtual std::optional<std::string> write(const std::string& text) = 0;
    // Moves a file that cannot be used out of the way, beside it, where a person can still
    // look at it; gives the name it now has.
    virtual std::string setAside() = 0;
};

}  // namespace quorla
