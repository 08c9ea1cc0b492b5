#include "core/CommandLine.h"

#include <gtest/gtest.h>

namespace quorla {
namespace {

TEST(CommandLine, ForwardsUrlsAndDropsOptions) {
    using Args = std::vector<std::string>;
    struct Case {
        Args raw;
        Args forwarded;
    };
    const Case cases[] = {
        {{}, {}},
        {{"quorla-studio"}, {"quorla-studio"}},
        {{"quorla-studio", "--url", "http://127.0.0.1:8080"}, {"quorla-studio"}},
        {{"quorla-studio", "--url"}, {"quorla-studio"}},
        {{"quorla-studio", "quorla://books/abc", "--url", "http://h", "quorla://x"},
         {"quorla-studio", "quorla://books/abc", "quorla://x"}},
        // Only the first "--url" takes a value; a later one is an ordinary argument.
        {{"quorla-studio", "--url", "a", "--url", "quorla://b"}, {"quorla-studio", "quorla://b"}},
        // Unknown options would make the application object refuse to start.
        {{"quorla-studio", "--help", "-x", "--url=http://h", "", "quorla://y"},
         {"quorla-studio", "quorla://y"}},
        {{"quorla-studio", "--gapplication-service"}, {"quorla-studio", "--gapplication-service"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.raw));
        EXPECT_EQ(CommandLine::forwardedArguments(c.raw), c.forwarded);
    }
}

}  // namespace
}  // namespace quorla
