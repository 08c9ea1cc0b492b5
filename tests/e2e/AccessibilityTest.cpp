// What a screen reader finds, read over the accessibility bus by AT-SPI: the studio's own
// controls under its application, with names and roles, and the page. From GTK 4.14 on the
// page process's tree hangs under the web view (AT-SPI sockets), so a screen reader walks
// from the window into the page; with Debian 12's GTK 4.8 the page process publishes it as
// a tree of its own, which a screen reader reaches only from the bus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    // The find bar's controls are there for a screen reader once the bar is shown.
    window.commands().perform(MenuCommand::find);
    AccessibilityBus bus;

    std::vector<AccessibilityBus::Node> controls;
    // The bar slides in before its controls are there to be read.
    waitUntil([&] {
        controls = bus.applicationTree();
        return AccessibilityBus::find(controls, "button", "Next Match").has_value();
    });
    struct Expected {
        const char* role;
        const char* name;
    };
    const Expected expected[] = {
        {"window", "My Books — Quorla Studio"},
        {"menu item", "File"},
        {"menu item", "Window"},
        {"menu item", "Help"},
        {"search box", "Find"},
        {"button", "Previous Match"},
        {"button", "Next Match"},
    };
    for (const auto& control : expected) {
        EXPECT_TRUE(AccessibilityBus::find(controls, control.role, control.name))
            << control.role << " \"" << control.name << "\"";
    }
    const auto studioWindow =
        AccessibilityBus::find(controls, "window", "My Books — Quorla Studio");
    ASSERT_TRUE(studioWindow);
    const auto inPage = [&](const char* role, const char* name) {
#if GTK_CHECK_VERSION(4, 14, 0)
        const auto page = bus.subtree(*studioWindow);
#else
        const auto page = bus.pageTrees();
#endif
        return AccessibilityBus::find(page, role, name).has_value();
    };

    EXPECT_TRUE(waitUntil([&] { return inPage("heading", "My Books"); }));

    // The error page's way back.
    window.webView().load(
        *Url::parse("http://127.0.0.1:" + std::to_string(StudioHarness::closedPort()) + "/books"));
    EXPECT_TRUE(waitUntil([&] { return inPage("link", "Try again"); }));
}

}  // namespace
}  // namespace quorla::e2e
