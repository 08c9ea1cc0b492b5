#include "gtk/SystemRandom.h"

#include <sys/random.h>

#include <cerrno>

namespace quorla {

bool SystemRandom::fill(unsigned char* buffer, std::size_t size) {
    std::size_t filled = 0;
    // Reads of up to 256 bytes are never cut short once the pool is ready, but a signal
    // can still interrupt one; the bound keeps a broken source from spinning forever.
    for (int attempt = 0; filled < size && attempt < 16; ++attempt) {
        const ssize_t got = getrandom(buffer + filled, size - filled, 0);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        filled += static_cast<std::size_t>(got);
    }
    return filled == size;
}

}  // namespace quorla
