// What a screen reader finds, read over the accessibility bus by AT-SPI: the studio's own
// controls under its application, with names and roles, and the page, which the engine's
// page process publishes as a tree of its own.
#include <gtest/gtest.h>

#include <string>

#include "AccessibilityBus.h"
#include "MainLoop.h"
#include "StudioHarness.h"
#include "core/StudioWindowController.h"

namespace quorla::e2e {
namespace {

TEST(AccessibilityTest, ScreenReadersFindTheStudiosControlsAndThePage) {
    // The other tests keep the engine's page process off the accessibility bus.
    g_unsetenv("NO_AT_BRIDGE");
    StudioHarness studio;
    studio.launch();
    ASSERT_TRUE(waitUntil([&] { return studio.windows().size() == 1; }));
    StudioWindowController& window = *studio.windows().front();
    ASSERT_TRUE(StudioHarness::waitForPage(window, "/books"));
    AccessibilityBus bus;

    const auto controls = bus.applicationTree();
    struct Expected {
        const char* role;
        const char* name;
    };
    const Expected expected[] = {
        {"window", "My Books — Quorla Studio"},
        {"menu item", "Quorla Studio"},
        {"menu item", "File"},
        {"menu item", "Window"},
        {"search box", "Find"},
        {"button", "Previous Match"},
        {"button", "Next Match"},
    };
    for (const auto& control : expected) {
        EXPECT_TRUE(AccessibilityBus::find(controls, control.role, control.name))
            << control.role << " \"" << control.name << "\"";
    }

    EXPECT_TRUE(waitUntil([&] {
        return AccessibilityBus::find(bus.pageTrees(), "heading", "My Books").has_value();
    }));

    // The error page's way back.
    window.webView().load(
        *Url::parse("http://127.0.0.1:" + std::to_string(StudioHarness::closedPort()) + "/books"));
    EXPECT_TRUE(waitUntil(
        [&] { return AccessibilityBus::find(bus.pageTrees(), "link", "Try again").has_value(); }));
}

}  // namespace
}  // namespace quorla::e2e
