#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quorla {

// Told what a download does, from the moment its response arrives until it ends.
class DownloadDelegate {
public:
    virtual ~DownloadDelegate() = default;
    // Answered later with the download port's setDestination() or cancel().
    virtual void decideDestination(const std::string& suggestedFilename) = 0;
    virtual void progressed(std::uint64_t received, std::optional<std::uint64_t> expected) = 0;
    // `expected` is the length the server announced for the body as it is saved,
    // when it announced one that can be trusted.
    virtual void finished(std::uint64_t received, std::optional<std::uint64_t> expected) = 0;
    virtual void failed(bool cancelled, const std::string& description) = 0;
};

}  // namespace quorla
