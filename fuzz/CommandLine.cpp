// The command line, one argument per NUL-separated part: what is forwarded to the running
// instance, and the site it selects.
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "core/CommandLine.h"
#include "core/Site.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const quorla::fuzz::FuzzInput input(data, size);
    std::vector<std::string> arguments{"quorla-studio"};
    std::string_view rest = input.text();
    while (!rest.empty()) {
        const std::size_t end = rest.find('\0');
        arguments.emplace_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    quorla::CommandLine::forwardedArguments(arguments);
    quorla::Site::fromArguments(arguments).startURL();
    return 0;
}
