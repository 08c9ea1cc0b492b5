/*
 * Writes the studio's session file in a given home chunk by chunk and checks the stream for
 * failure once, at the end.
 */
#include "bench/DamagedSession.h"

#include <fstream>
#include <stdexcept>
#include <string>

namespace quorla::bench {

void DamagedSession::plant(const std::filesystem::path& home) {
    // PrivateDesktop points XDG_STATE_HOME at the home's "state" directory.
    const std::filesystem::path folder = home / "state" / "quorla-studio";
    std::filesystem::create_directories(folder);
    std::ofstream file(folder / "session.json", std::ios::binary | std::ios::trunc);
    // Twenty chunks make up the size; a failed open or write stops the loop early and is reported
    // at the flush.
    const std::string chunk(1000 * 1000, '[');
    for (std::size_t written = 0; written < size && file; written += chunk.size()) {
        file.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    }
    if (!file.flush()) {
        throw std::runtime_error("cannot write the damaged session file in " + folder.string());
    }
}

}  // namespace quorla::bench
