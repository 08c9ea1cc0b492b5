// The desktop's colour scheme and contrast, as the settings portal gives them, followed live
// by the studio's own widgets and seen by its pages.
#include <adwaita.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "MainLoop.h"
#include "SettingsPortal.h"
#include "StudioHarness.h"
#include "WidgetPixels.h"
#include "core/DownloadList.h"
#include "core/DownloadProgress.h"
#include "core/StudioWindowController.h"
#include "gtk/GtkFindBar.h"
#include "gtk/GtkWindowPort.h"
#include "values/Contrast.h"

namespace quorla::e2e {
namespace {

// GTK's own dark setting, read separately from libadwaita's style manager so that a test can
// require both to agree.
bool gtkPrefersDark() {
    gboolean dark = FALSE;
    g_object_get(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", &dark, nullptr);
    return dark != FALSE;
}

// Walks depth first and appends to `found`, a parent ahead of its descendants. The starting widget
// itself is not considered.
void collect(GtkWidget* widget, GType type, std::vector<GtkWidget*>& found) {
    for (GtkWidget* child = gtk_widget_get_first_child(widget); child != nullptr;
         child = gtk_widget_get_next_sibling(child)) {
        // Skipping an unmapped widget skips its whole subtree too, so nothing undrawn is measured.
        if (!gtk_widget_get_mapped(child)) {
            continue;
        }
        // Subclasses of the type match as well, and a match is still searched for further matches
        // inside it.
        if (G_TYPE_CHECK_INSTANCE_TYPE(child, type)) {
            found.push_back(child);
        }
        collect(child, type, found);
    }
}

// The mapped widgets of a type inside `widget`.
std::vector<GtkWidget*> inside(GtkWidget* widget, GType type) {
    std::vector<GtkWidget*> found;
    collect(widget, type, found);
    return found;
}

// Splits 0xRRGGBB into channels from 0 to 1, fully opaque: 0xffcc00 gives red 1, green 204/255 =
// 0.8 and blue 0.
Color hex(unsigned rgb) {
    return Color{((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0,
                 1};
}

// Allows each channel to be off by up to 5 steps of 255 (5/255 is about 0.0196) while 6 steps
// (0.0235) fail. Alpha is not compared.
bool near(const Color& a, const Color& b) {
    auto close = [](double x, double y) { return std::abs(x - y) < 0.02; };
    return close(a.red, b.red) && close(a.green, b.green) && close(a.blue, b.blue);
}

std::string describe(const Color& color) {
    // Exactly room for "#", six digits and the terminating null, which holds for channels between
    // 0 and 1. Adding 0.5 rounds to the nearest step instead of cutting down.
    char text[8];
    g_snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<unsigned>(color.red * 255 + 0.5),
               static_cast<unsigned>(color.green * 255 + 0.5),
               static_cast<unsigned>(color.blue * 255 + 0.5));
    return text;
}

class AppearanceTest : public testing::Test {
protected:
    void SetUp() override {
        // The portal has to own its bus name before the studio launches, so that the studio can
        // find the dark setting from the start.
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

    // Scheme 1 is dark, 2 is light and 0 is no preference. Declared before the studio, the portal
    // is constructed first and destroyed last, so it is there for the studio's whole life.
    SettingsPortal portal{1};
    StudioHarness studio;
    // Not owned: it points into the studio's list of windows and is valid only while that window
    // is open.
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
    // Each step flips the result of the one before, starting from dark, so no wait can pass on a
    // state left over. No preference comes after dark to show that it leads to light and does not
    // merely keep the last scheme.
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

// The header bar takes the page's colour, its theme colour first; the window controls and the
// menus' titles on it must stay readable whatever that colour is, in every style, in front and
// behind.
TEST_F(AppearanceTest, TheHeaderBarReadsOnEveryPageColourInEveryStyle) {
    struct Style {
        const char* name;
        unsigned scheme;
        bool highContrast;
    };
    const Style styles[] = {{"light", 2, false},
                            {"dark", 1, false},
                            {"light, high contrast", 2, true},
                            {"dark, high contrast", 1, true}};
    // The query tells the test page which colours to take, and `bar` is the colour the header bar
    // must then show.
    struct Paint {
        const char* query;
        unsigned bar;
    };
    // The mid grey 767676 is the tight case: white on it reaches about 4.5:1 and black about
    // 4.6:1, so neither choice has much to spare.
    const Paint paints[] = {
        {"body=ffffff", 0xffffff},
        {"body=000000", 0x000000},
        {"body=767676", 0x767676},
        {"body=1c63cf", 0x1c63cf},
        {"theme=ffcc00", 0xffcc00},
        // The theme colour comes before the body's.
        {"theme=1b1d22&body=ffffff", 0x1b1d22},
    };
    auto& window = StudioHarness::window(*front);
    GtkWidget* bar = window.headerBar();
    // A second window, to send the first one behind.
    auto& other = studio.openWindow("/books");
    ASSERT_TRUE(StudioHarness::waitForPage(other, "/books"));
    auto& otherWindow = StudioHarness::window(other);

    // An ASSERT in here only leaves the lambda, so after a failure the loops below still go on to
    // the next place, paint and style.
    const auto check = [&](const Paint& paint, const char* place) {
        SCOPED_TRACE(place);
        // Kept outside the wait so that the picture which passed is the one measured below, and so
        // that a failure can name the last colour seen.
        std::optional<WidgetPixels> pixels;
        ASSERT_TRUE(waitUntil([&] {
            // Text measured for its colour, at a size where no stem is only partly inked.
            pixels = WidgetPixels::of(bar, 2);
            return pixels && near(pixels->background(), hex(paint.bar));
        })) << "the bar is not the page's colour: "
            << (pixels ? describe(pixels->background()) : "");
        const Color background = pixels->background();
        const auto controls = inside(bar, GTK_TYPE_WINDOW_CONTROLS);
        // Without this, a bar that had lost its window controls could pass, since the loop below
        // would simply have less to check. The titles are guarded likewise.
        ASSERT_FALSE(controls.empty());
        // Takes every mapped button in the bar, not only the window controls, and holds them to
        // the icon threshold. The menu titles must meet the one for text.
        for (GtkWidget* button : inside(bar, GTK_TYPE_BUTTON)) {
            EXPECT_GE(pixels->strongestContrast(button, background), Contrast::forIcons)
                << gtk_widget_get_name(button);
        }
        const auto titles = inside(window.menuBar()->widget(), GTK_TYPE_LABEL);
        ASSERT_FALSE(titles.empty());
        for (GtkWidget* title : titles) {
            EXPECT_GE(pixels->strongestContrast(title, background), Contrast::forText)
                << gtk_label_get_text(GTK_LABEL(title));
        }
    };
    for (const auto& style : styles) {
        SCOPED_TRACE(style.name);
        portal.setColorScheme(style.scheme);
        portal.setHighContrast(style.highContrast);
        AdwStyleManager* manager = adw_style_manager_get_default();
        // Both settings must have arrived before any page is painted, or the first checks could
        // measure the previous style.
        ASSERT_TRUE(waitUntil([&] {
            return adw_style_manager_get_dark(manager) == (style.scheme == 1) &&
                   adw_style_manager_get_high_contrast(manager) == style.highContrast;
        }));
        for (const auto& paint : paints) {
            SCOPED_TRACE(paint.query);
            const std::string path = std::string("/books/paint?") + paint.query;
            // Neighbouring paints differ in their query, also from the last paint of one style to
            // the first of the next, so the path waited for is never the one already showing.
            front->webView().load(*Url::parse(StudioHarness::siteUrl(path)));
            ASSERT_TRUE(StudioHarness::waitForPage(*front, path));
            gtk_window_present(otherWindow.window());
            // Elsewhere no window becomes active, so there is no change to wait for and only the
            // "behind" check runs.
            if (StudioHarness::onX11()) {
                ASSERT_TRUE(waitUntil([&] { return !window.isActive(); }));
            }
            check(paint, "behind");
            if (StudioHarness::onX11()) {
                // The headless compositor makes no window active.
                gtk_window_present(window.window());
                ASSERT_TRUE(waitUntil([&] { return window.isActive(); }));
                check(paint, "in front");
            }
        }
    }
}

// The text the studio draws under the header bar keeps to the desktop's colours: the find
// bar's count of matches reads in light and dark alike.
TEST_F(AppearanceTest, TheFindBarsCountReadsInEveryStyle) {
    auto& window = StudioHarness::window(*front);
    gtk::GtkFindBar* find = window.gtkFindBar();
    find->show();
    gtk_editable_set_text(GTK_EDITABLE(find->entry()), "the");
    // The search answers later than the text is set, so wait until the label holds a count before
    // measuring it.
    ASSERT_TRUE(waitUntil([&] {
        const char* text = gtk_label_get_text(GTK_LABEL(find->matchLabel()));
        return text != nullptr && std::string(text).find("match") != std::string::npos;
    }));
    // Light comes first because the fixture starts dark, which makes both steps real changes.
    for (const unsigned scheme : {2u, 1u}) {
        SCOPED_TRACE(scheme == 1 ? "dark" : "light");
        portal.setColorScheme(scheme);
        ASSERT_TRUE(waitUntil([&] {
            return adw_style_manager_get_dark(adw_style_manager_get_default()) == (scheme == 1);
        }));
        std::optional<WidgetPixels> pixels;
        // Declared outside the wait so that the failure message can print the last value measured.
        // 1 is the lowest ratio there is, and stays if no picture could be taken.
        double contrast = 1;
        // The style changes with the next frame; wait for the bar to be drawn in it.
        EXPECT_TRUE(waitUntil([&] {
            pixels = WidgetPixels::of(find->widget());
            if (!pixels) {
                return false;
            }
            const Color background = pixels->background();
            // A picture still drawn in the old style may have good contrast of its own, so the
            // background's luminance must also fit the scheme: below 0.2 counts as dark.
            const bool darkBar = Contrast::luminance(background) < 0.2;
            contrast = pixels->strongestContrast(find->matchLabel(), background);
            return darkBar == (scheme == 1) && contrast >= Contrast::forText;
        })) << "contrast "
            << contrast;
    }
}

// With QUORLA_SCREENSHOTS set to a folder, the README's pictures of the downloads list, in
// light and dark, are taken there.
TEST_F(AppearanceTest, TheDownloadsListReadsInEveryStyle) {
    // The list is driven directly and nothing is fetched: one download is made to fail, one
    // finishes and one stays running, so the texts of all three states are measured.
    DownloadList& downloads = studio.delegate().downloadList();
    // Seen ending: the user is looking, so no notification is due.
    const DownloadList::Handlers looking{nullptr, [] { return true; }};
    const std::string folder = std::string(g_get_home_dir()) + "/";
    const int failed = downloads.begin("Chapter 3.docx", folder + "Chapter 3.docx",
                                       StudioHarness::siteUrl("/book-export/broken.pdf"), looking);
    downloads.failed(failed, "The connection was lost before the whole file arrived.");
    const int finished = downloads.begin("Cover.png", folder + "Cover.png",
                                         StudioHarness::siteUrl("/book-export/cover.png"), looking);
    downloads.finished(finished);
    const int running =
        downloads.begin("The Night Garden.pdf", folder + "The Night Garden.pdf",
                        StudioHarness::siteUrl("/book-export/manuscript.pdf"), looking);
    DownloadProgress progress;
    // Leaves the running download at 3.2 of 10 million, or 32 percent, after an earlier step at
    // 28.
    for (const std::uint64_t received : {2'800'000, 3'200'000}) {
        progress.received(received, 10'000'000);
        progress.tick();
    }
    downloads.progressed(running, progress);

    gtk::GtkDownloadsButton& list = StudioHarness::window(*front).downloadsButton();
    list.reveal();
    // The popover must be showing before its texts can be measured in a picture of it.
    ASSERT_TRUE(waitUntil([&] { return list.listShown(); }));
    const char* screenshots = g_getenv("QUORLA_SCREENSHOTS");
    for (const unsigned scheme : {2u, 1u}) {
        const bool dark = scheme == 1;
        SCOPED_TRACE(dark ? "dark" : "light");
        portal.setColorScheme(scheme);
        ASSERT_TRUE(waitUntil(
            [&] { return adw_style_manager_get_dark(adw_style_manager_get_default()) == dark; }));
        for (GtkWidget* text : list.texts()) {
            double contrast = 1;
            // Every text gets its own wait with fresh pictures, and passes only once the popover's
            // background fits the scheme and the text is readable on it.
            EXPECT_TRUE(waitUntil([&] {
                const auto pixels = WidgetPixels::of(list.popover());
                if (!pixels) {
                    return false;
                }
                const Color background = pixels->background();
                contrast = pixels->strongestContrast(text, background);
                return (Contrast::luminance(background) < 0.2) == dark &&
                       contrast >= Contrast::forText;
            })) << gtk_label_get_text(GTK_LABEL(text))
                << ": contrast " << contrast;
        }
        // Taken after the checks above have waited for the new style to be drawn, so each picture
        // shows the scheme its name gives. With the variable unset, only the checks run.
        if (screenshots != nullptr) {
            EXPECT_TRUE(WidgetPixels::save(
                list.popover(), std::string(screenshots) +
                                    (dark ? "/downloads-dark.png" : "/downloads-light.png")));
        }
    }
}

}  // namespace
}  // namespace quorla::e2e
