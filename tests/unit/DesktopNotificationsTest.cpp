/*
 * Checks by table which strings count as a path on the site: one leading slash qualifies, but not
 * when a second slash or a backslash follows, which browsers read as the start of a host.
 */
#include "core/DesktopNotifications.h"

#include <gtest/gtest.h>

namespace quorla {
namespace {

TEST(DesktopNotifications, SitePaths) {
    struct Case {
        const char* text;
        bool sitePath;
    };
    const Case cases[] = {
        {"/", true},
        {"/books/1", true},
        {"/books?tab=2", true},
        {"", false},
        {"books", false},
        {"//elsewhere/x", false},
        {"/\\elsewhere", false},
        {"https://quorla.com/books", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DesktopNotifications::isSitePath(c.text), c.sitePath);
    }
}

}  // namespace
}  // namespace quorla
