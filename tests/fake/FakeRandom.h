#pragma once

#include <cstring>

#include "ports/RandomPort.h"

namespace quorla::fake {

// Counts up from a seed, so verifiers differ between sign-ins; can be made to fail.
class FakeRandom final : public RandomPort {
public:
    bool fill(unsigned char* buffer, std::size_t size) override {
        if (broken) {
            return false;
        }
        for (std::size_t i = 0; i < size; ++i) {
            buffer[i] = static_cast<unsigned char>(next++);
        }
        return true;
    }

    bool broken = false;
    unsigned next = 1;
};

}  // namespace quorla::fake
