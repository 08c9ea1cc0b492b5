// The desktop's colour scheme and contrast, as the settings portal gives them, followed live
// by the studio's own widgets and seen by its pages.
#include <adwaita.h>
#include <gtest/gtest.h>

#include "MainLoop.h"
#include "SettingsPortal.h"
#include "StudioHarness.h"
#include "core/StudioWindowController.h"

namespace quorla::e2e {
namespace {

bool gtkPrefersDark() {
    gboolean dark = FALSE;
    g_object_get(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", &dark, nullptr);
    return dark != FALSE;
}

class AppearanceTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(portal.waitUntilOwned());
        studio.launch();
        ASSERT_TRUE(waitUntil([&] { return studio.windows().size() == 1; }));
        front = studio.windows().front().get();
        ASSERT_TRUE(StudioHarness::waitForPage(*front, "/books"));
    }

    bool pageSeesDark() {
        return StudioHarness::evaluate(
                   *front, "String(matchMedia('(prefers-color-scheme: dark)').matches)") == "true";
    }

    SettingsPortal portal{1};
    StudioHarness studio;
    StudioWindowController* front = nullptr;
};

TEST_F(AppearanceTest, TheDesktopsColorSchemeAndContrastAreFollowedLive) {
    AdwStyleManager* style = adw_style_manager_get_default();
    // Dark from the start: the widgets and the page.
    EXPECT_TRUE(waitUntil([&] { return adw_style_manager_get_dark(style) && gtkPrefersDark(); }));
    EXPECT_TRUE(waitUntil([&] { return pageSeesDark(); }));

    struct Case {
        const char* what;
        unsigned scheme;
        bool dark;
    };
    const Case cases[] = {
        {"light", 2, false},
        {"dark again", 1, true},
        {"no preference: light", 0, false},
        {"dark once more", 1, true},
    };
    for (const auto& step : cases) {
        SCOPED_TRACE(step.what);
        portal.setColorScheme(step.scheme);
        EXPECT_TRUE(waitUntil([&] {
            return adw_style_manager_get_dark(style) == step.dark && gtkPrefersDark() == step.dark;
        }));
        EXPECT_TRUE(waitUntil([&] { return pageSeesDark() == step.dark; }));
    }

    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "high contrast" : "normal contrast");
        portal.setHighContrast(on);
        EXPECT_TRUE(waitUntil([&] { return adw_style_manager_get_high_contrast(style) == on; }));
    }
}

}  // namespace
}  // namespace quorla::e2e
