// Runs with a real process argument list: everything before "--expect" is handed to
// the environment as the process arguments, the two values after it are the expected
// base URL and start URL.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/StudioEnvironment.h"

namespace {
std::string expectedBase;
std::string expectedStart;
}  // namespace

TEST(BaseUrl, ChosenOnceFromTheProcessArguments) {
    using namespace quorla;
    EXPECT_EQ(StudioEnvironment::baseURL().string(), expectedBase);
    EXPECT_EQ(StudioEnvironment::startURL().string(), expectedStart);
    // The site cannot change during a run.
    StudioEnvironment::setArguments({"quorla-studio", "--url", "http://127.0.0.2:1"});
    EXPECT_EQ(StudioEnvironment::baseURL().string(), expectedBase);
}

int main(int argc, char** argv) {
    std::vector<std::string> processArguments;
    int index = 0;
    for (; index < argc && std::string(argv[index]) != "--expect"; ++index) {
        processArguments.emplace_back(argv[index]);
    }
    if (index + 2 >= argc) {
        return 2;
    }
    expectedBase = argv[index + 1];
    expectedStart = argv[index + 2];
    quorla::StudioEnvironment::setArguments(processArguments);
    int gtestArgc = 1;
    testing::InitGoogleTest(&gtestArgc, argv);
    return RUN_ALL_TESTS();
}
