/*
 * Goes through the raw list once, keeping the first element unconditionally and after it only the
 * arguments without a leading dash and one named option.
 */
#include "core/CommandLine.h"

namespace quorla::CommandLine {

std::vector<std::string> forwardedArguments(const std::vector<std::string>& raw) {
    std::vector<std::string> forwarded;
    if (raw.empty()) {
        return forwarded;
    }
    forwarded.push_back(raw.front());
    bool urlSeen = false;
    for (size_t index = 1; index < raw.size(); ++index) {
        const std::string& argument = raw[index];
        if (argument == "--url" && !urlSeen) {
            urlSeen = true;
            // Skipped unseen, so the value is not taken for a URL to open.
            ++index;  // its value, if any
            continue;
        }
        if (argument == "--gapplication-service" || (!argument.empty() && argument[0] != '-')) {
            forwarded.push_back(argument);
        }
    }
    return forwarded;
}

}  // namespace quorla::CommandLine
