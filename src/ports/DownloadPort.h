#pragma once

#include <string>

namespace quorla {

// One download the engine is making.
class DownloadPort {
public:
    virtual ~DownloadPort() = default;
    virtual void setDestination(const std::string& path) = 0;
    virtual void cancel() = 0;
    // The address it downloads, as the engine requested it.
    virtual std::string url() const = 0;
};

}  // namespace quorla
