#pragma once

#include <optional>
#include <string>

#include "ports/DownloadPort.h"

namespace quorla::fuzz {

// A download of the engine that only remembers where it was told to go.
class NullDownload final : public DownloadPort {
public:
    void setDestination(const std::string& path) override { destination = path; }
    void cancel() override { cancelled = true; }
    std::string url() const override { return "https://quorla.com/book-export/fuzzed"; }

    std::optional<std::string> destination;
    bool cancelled = false;
};

}  // namespace quorla::fuzz
