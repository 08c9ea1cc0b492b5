#pragma once

#include <string>
#include <vector>

namespace quorla::CommandLine {

// The arguments handed on to the application object, which forwards them to the
// running instance: the program name, URLs to open, and the option that the desktop's
// D-Bus activation uses. "--url" and its value are read from the raw list instead and
// concern only the first instance; every other option-like argument means nothing
// and is dropped rather than rejected.
std::vector<std::string> forwardedArguments(const std::vector<std::string>& raw);

}  // namespace quorla::CommandLine
