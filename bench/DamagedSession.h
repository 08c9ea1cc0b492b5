#pragma once

#include <filesystem>

namespace quorla::bench {

// A session file as a disk error or a broken tool might leave it, planted in a fresh home so
// that a start over it can be timed against a start without one.
class DamagedSession {
public:
    // 20 MB of opening brackets.
    static constexpr std::size_t size = 20 * 1000 * 1000;

    // Writes it where the application in a desktop with this home looks for its session.
    // Throws std::runtime_error when it cannot be written.
    static void plant(const std::filesystem::path& home);
};

}  // namespace quorla::bench
