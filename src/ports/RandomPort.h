#pragma once

#include <cstddef>

namespace quorla {

// Cryptographically secure random bytes.
class RandomPort {
public:
    virtual ~RandomPort() = default;
    // False when the system's source cannot give them; the buffer is then unusable.
    virtual bool fill(unsigned char* buffer, std::size_t size) = 0;
};

}  // namespace quorla
