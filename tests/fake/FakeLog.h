/*
 * Collects log lines in call order for a test to read back.
 */
#pragma once

#include <string>
#include <vector>

#include "ports/LogPort.h"

namespace quorla::fake {

class FakeLog final : public LogPort {
public:
    void log(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

}  // namespace quorla::fake
