#pragma once

#include "ports/RandomPort.h"

namespace quorla {

// The kernel's random source (getrandom), which blocks only until it is seeded.
class SystemRandom final : public RandomPort {
public:
    bool fill(unsigned char* buffer, std::size_t size) override;
};

}  // namespace quorla
