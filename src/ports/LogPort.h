#pragma once

#include <string>

namespace quorla {

// The system log.
class LogPort {
public:
    virtual ~LogPort() = default;
    // One line, taken as plain text.
    virtual void log(const std::string& line) = 0;
};

}  // namespace quorla
