#pragma once

// The studio's own log lines as the journal gets them, kept for the test to read; every line
// still goes on to GLib's default writer. GLib takes one writer per process: start it once.

#include <cstddef>
#include <string>
#include <vector>

namespace quorla::e2e {

class StudioLog {
public:
    static void record();
    // How many lines so far hold the text.
    static size_t linesContaining(const std::string& text);

private:
    static std::vector<std::string>& lines();
};

}  // namespace quorla::e2e
