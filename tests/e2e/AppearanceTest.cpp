// The desktop's colour scheme, as the settings portal gives it, followed live by GTK's
// theme (the studio's own bars and dialogs) and seen by its pages. GTK's own preference,
// which stands wherever the desktop states none, is light on the test machine.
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

    SettingsPortal portal{g_variant_new_uint32(1)};
    StudioHarness studio;
    StudioWindowController* front = nullptr;
};

TEST_F(AppearanceTest, TheDesktopsColorSchemeIsFollowedLive) {
    // Dark from the start: the theme and the page.
    EXPECT_TRUE(waitUntil([] { return gtkPrefersDark(); }));
    EXPECT_TRUE(waitUntil([&] { return pageSeesDark(); }));

    struct Case {
        const char* what;
        GVariant* value;
        bool dark;
    };
    const Case cases[] = {
        {"light", g_variant_new_uint32(2), false},
        {"dark again", g_variant_new_uint32(1), true},
        {"no preference: GTK's own", g_variant_new_uint32(0), false},
        {"dark once more", g_variant_new_uint32(1), true},
        {"a value of no known meaning: GTK's own", g_variant_new_uint32(7), false},
        {"dark yet again", g_variant_new_uint32(1), true},
        {"a value of the wrong type: GTK's own", g_variant_new_string("dark"), false},
    };
    for (const auto& step : cases) {
        SCOPED_TRACE(step.what);
        portal.setColorScheme(step.value);
        EXPECT_TRUE(waitUntil([&] { return gtkPrefersDark() == step.dark; }));
        EXPECT_TRUE(waitUntil([&] { return pageSeesDark() == step.dark; }));
    }
}

}  // namespace
}  // namespace quorla::e2e
