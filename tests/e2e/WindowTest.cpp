// A studio window on the real engine: its look, its title and background, pages that
// move themselves, placement and size, and what is freed when it closes.
#include <adwaita.h>
#include <gtest/gtest.h>

#include "MainLoop.h"
#include "StudioHarness.h"
#include "core/StudioWindowController.h"
#include "glib/GObjectRef.h"
#include "gtk/GtkFindBar.h"
#include "gtk/GtkWindowPort.h"

namespace quorla::e2e {
namespace {

StudioWindowController& openWindow(StudioHarness& studio, const std::string& path) {
    return studio.openWindow(path);
}

class WindowTest : public testing::Test {
protected:
    void SetUp() override { studio.startWithoutWindows(); }

    StudioHarness studio;
};

Color rgb(int red, int green, int blue) {
    return Color{red / 255.0, green / 255.0, blue / 255.0, 1.0};
}

bool near(const Color& a, const Color& b) {
    auto close = [](double x, double y) { return std::abs(x - y) < 0.01; };
    return close(a.red, b.red) && close(a.green, b.green) && close(a.blue, b.blue) &&
           close(a.alpha, b.alpha);
}

TEST_F(WindowTest, LooksLikeAStudioWindow) {
    auto& controller = openWindow(studio, "/books");
    auto& window = StudioHarness::window(controller);
    GtkWindow* gtkWindow = window.window();

    // The page gets 1440 × 900; the header bar, margins included, comes on top of that.
    // (Without a compositor, on Xvfb, GTK draws the window's frame inside that size.)
    ASSERT_TRUE(waitUntil([&] { return gtk_widget_get_height(window.headerBar()) > 0; }));
    int headerHeight = 0;
    gtk_widget_measure(window.headerBar(), GTK_ORIENTATION_VERTICAL, 1440, nullptr, &headerHeight,
                       nullptr, nullptr);
    int width = 0;
    int height = 0;
    gtk_window_get_default_size(gtkWindow, &width, &height);
    EXPECT_EQ(width, 1440);
    EXPECT_EQ(height, 900 + headerHeight);
    gtk_widget_get_size_request(GTK_WIDGET(gtkWindow), &width, &height);
    EXPECT_EQ(width, 900);
    EXPECT_EQ(height, 600);
    EXPECT_TRUE(near(window.background(), StudioWindowController::studioCanvas));

    // The header bar carries no title text: its title widget is empty.
    GtkWidget* titleWidget = gtk_header_bar_get_title_widget(GTK_HEADER_BAR(window.headerBar()));
    ASSERT_NE(titleWidget, nullptr);
    EXPECT_EQ(gtk_widget_get_first_child(titleWidget), nullptr);

    ASSERT_TRUE(StudioHarness::waitForPage(controller, "/books"));
    // The page's theme colour.
    EXPECT_TRUE(waitUntil([&] { return near(window.background(), rgb(0x1b, 0x1d, 0x22)); }));

    WebKitSettings* settings =
        webkit_web_view_get_settings(StudioHarness::webView(controller).view());
    EXPECT_TRUE(webkit_settings_get_enable_developer_extras(settings));
    EXPECT_TRUE(webkit_settings_get_enable_fullscreen(settings));
}

// Swipes make the engine keep a snapshot of every page left behind; with only a mouse
// nobody can swipe, so they wait for the first touchpad scroll, then hold for every window.
TEST_F(WindowTest, SwipesComeWithTheFirstTouchpadScroll) {
    auto swipes = [](StudioWindowController& controller) {
        return webkit_settings_get_enable_back_forward_navigation_gestures(
                   webkit_web_view_get_settings(StudioHarness::webView(controller).view())) == TRUE;
    };
    auto& first = openWindow(studio, "/books");
    ASSERT_TRUE(StudioHarness::waitForPage(first, "/books"));
    EXPECT_FALSE(swipes(first));

    // GTK begins a scroll only for a touchpad; the first one turns swipes on.
    GtkWidget* view = GTK_WIDGET(StudioHarness::webView(first).view());
    const auto controllers =
        glib::GObjectRef<GListModel>::adopt(gtk_widget_observe_controllers(view));
    int begun = 0;
    for (guint i = 0; i < g_list_model_get_n_items(controllers.get()); ++i) {
        const auto controller = glib::GObjectRef<GtkEventController>::adopt(
            static_cast<GtkEventController*>(g_list_model_get_item(controllers.get(), i)));
        if (GTK_IS_EVENT_CONTROLLER_SCROLL(controller.get()) &&
            gtk_event_controller_get_propagation_phase(controller.get()) == GTK_PHASE_CAPTURE) {
            g_signal_emit_by_name(controller.get(), "scroll-begin");
            ++begun;
        }
    }
    ASSERT_EQ(begun, 1);
    EXPECT_TRUE(swipes(first));

    auto& second = openWindow(studio, "/books/abc");
    EXPECT_TRUE(swipes(second));
}

// The dictionaries load when the user first goes into editable text, not before: a page
// that is only read costs nothing for spelling.
TEST_F(WindowTest, SpellingStartsWithTheFirstEditableField) {
    WebKitWebContext* context = webkit_web_context_get_default();
    auto& window = openWindow(studio, "/books/menus");
    ASSERT_TRUE(StudioHarness::waitForPage(window, "/books/menus"));
    drainPending();
    EXPECT_FALSE(webkit_web_context_get_spell_checking_enabled(context));

    StudioHarness::evaluate(window, "document.getElementById('editor').focus(); 1");
    EXPECT_TRUE(waitUntil([&] { return webkit_web_context_get_spell_checking_enabled(context); }));
    const char* const* languages = webkit_web_context_get_spell_checking_languages(context);
    ASSERT_NE(languages, nullptr);
    EXPECT_NE(languages[0], nullptr);
}

TEST_F(WindowTest, BackgroundFallsBackToTheComputedBodyColour) {
    auto& controller = openWindow(studio, "/books/light");
    ASSERT_TRUE(StudioHarness::waitForPage(controller, "/books/light"));
    auto& window = StudioHarness::window(controller);
    EXPECT_TRUE(waitUntil([&] { return near(window.background(), rgb(0xf4, 0xef, 0xe6)); }));
}

TEST_F(WindowTest, TitleFollowsThePageAndFallsBackToTheProductName) {
    auto& controller = openWindow(studio, "/books");
    GtkWindow* window = StudioHarness::window(controller).window();
    auto title = [&] { return std::string(gtk_window_get_title(window)); };

    ASSERT_TRUE(StudioHarness::waitForPage(controller, "/books"));
    EXPECT_TRUE(waitUntil([&] { return title() == "My Books — Quorla Studio"; })) << title();

    StudioHarness::evaluate(controller, "document.title = 'Chapter one'");
    EXPECT_TRUE(waitUntil([&] { return title() == "Chapter one"; })) << title();
    StudioHarness::evaluate(controller, "document.title = ''");
    EXPECT_TRUE(waitUntil([&] { return title() == "Quorla Studio"; })) << title();

    controller.webView().load(*Url::parse(StudioHarness::siteUrl("/books/untitled")));
    ASSERT_TRUE(StudioHarness::waitForPage(controller, "/books/untitled"));
    StudioHarness::evaluate(controller, "document.title = 'x'");
    controller.webView().load(*Url::parse(StudioHarness::siteUrl("/books/untitled?again")));
    ASSERT_TRUE(StudioHarness::waitForPage(controller, "/books/untitled?again"));
    EXPECT_TRUE(waitUntil([&] { return title() == "Quorla Studio"; })) << title();
}

TEST_F(WindowTest, PagesMovingThemselvesToLandingOrPublicPagesAreTakenBack) {
    StudioHarness::installRecordingBrowser();
    struct Case {
        const char* script;
        const char* browser;  // the URL the user's browser gets, if any
        const char* endsOn;
    };
    const Case cases[] = {
        {"history.pushState({}, '', '/')", nullptr, "/books"},
        {"location.assign('/start')", nullptr, "/books"},
        {"history.pushState({}, '', '/blog')", "/blog", "/books/abc"},
        // The engine reports the new address as the load starts; going back then leaves
        // the window on the page it showed.
        {"location.assign('/pricing')", "/pricing", "/books/abc"},
    };
    int expectedBrowserUrls = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        auto& controller = openWindow(studio, "/books");
        ASSERT_TRUE(StudioHarness::waitForPage(controller, "/books"));
        controller.webView().load(*Url::parse(StudioHarness::siteUrl("/books/abc")));
        ASSERT_TRUE(StudioHarness::waitForPage(controller, "/books/abc"));

        StudioHarness::evaluate(controller, std::string(c.script) + "; 'moved'");
        if (c.browser != nullptr) {
            ++expectedBrowserUrls;
            ASSERT_TRUE(waitUntil([&] {
                return StudioHarness::browserUrls().size() ==
                       static_cast<size_t>(expectedBrowserUrls);
            })) << "the browser was not asked";
            EXPECT_EQ(StudioHarness::browserUrls().back(), StudioHarness::siteUrl(c.browser));
        }
        EXPECT_TRUE(StudioHarness::waitForPage(controller, c.endsOn))
            << webkit_web_view_get_uri(StudioHarness::webView(controller).view());
        gtk_window_close(StudioHarness::window(controller).window());
        ASSERT_TRUE(waitUntil([&] { return studio.windows().empty(); }));
    }
    EXPECT_EQ(StudioHarness::browserUrls().size(), static_cast<size_t>(expectedBrowserUrls));
}

TEST_F(WindowTest, NewWindowsCascadeFromTheNewestWindow) {
    if (!StudioHarness::placesWindows()) {
        GTEST_SKIP() << "the window manager places windows (Wayland, or X11 with GTK 4.18)";
    }
    auto& first = openWindow(studio, "/books");
    ASSERT_TRUE(waitUntil([&] { return first.window()->topLeft().has_value(); }));
    ASSERT_TRUE(StudioHarness::waitForPage(first, "/books"));
    const Point origin = *first.window()->topLeft();

    auto& second = openWindow(studio, "/books/abc");
    ASSERT_TRUE(StudioHarness::waitForPage(second, "/books/abc"));
    EXPECT_TRUE(waitUntil([&] {
        return second.window()->topLeft() == AppDelegate::cascadeTopLeft(origin);
    })) << second.window()->topLeft()->x
        << "," << second.window()->topLeft()->y;
}

TEST_F(WindowTest, TheLastSizeIsRestoredInTheNextWindow) {
    auto& first = openWindow(studio, "/books");
    ASSERT_TRUE(StudioHarness::waitForPage(first, "/books"));
    gtk_window_set_default_size(StudioHarness::window(first).window(), 1000, 700);
    gtk_window_close(StudioHarness::window(first).window());
    ASSERT_TRUE(waitUntil([&] { return studio.windows().empty(); }));

    auto& second = openWindow(studio, "/books");
    int width = 0;
    int height = 0;
    gtk_window_get_default_size(StudioHarness::window(second).window(), &width, &height);
    EXPECT_EQ(width, 1000);
    EXPECT_EQ(height, 700);
}

// The popover GTK shows for an open menu, the first one found inside `widget`.
GtkWidget* shownPopover(GtkWidget* widget) {
    if (GTK_IS_POPOVER(widget) && gtk_widget_get_visible(widget)) {
        return widget;
    }
    for (GtkWidget* child = gtk_widget_get_first_child(widget); child != nullptr;
         child = gtk_widget_get_next_sibling(child)) {
        if (GtkWidget* popover = shownPopover(child)) {
            return popover;
        }
    }
    return nullptr;
}

// A window goes whole, in the turn of the loop it is taken down in: one that lingered
// unrealized would keep its popovers, and GTK's tooltip, which remembers the last one the
// pointer was over, would ask an unrealized one for the pointer's position.
TEST_F(WindowTest, AClosedWindowIsFreedWholeWhenItIsTakenDown) {
    QUORLA_SKIP_WITHOUT_X11("a menu is opened with F10 and pointed at");
    auto& controller = openWindow(studio, "/books");
    ASSERT_TRUE(StudioHarness::waitForPage(controller, "/books"));
    auto& port = StudioHarness::window(controller);
    ASSERT_TRUE(waitUntil([&] { return gtk_window_is_active(port.window()); }));
    StudioHarness::press("F10");
    GtkWidget* menu = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (menu = shownPopover(port.menuBar()->widget())); }));
    StudioHarness::pointerOver(controller, menu);

    GObject* window = G_OBJECT(port.window());
    GObject* view = G_OBJECT(StudioHarness::webView(controller).view());
    GObject* popover = G_OBJECT(menu);
    for (GObject** watched : {&window, &view, &popover}) {
        g_object_add_weak_pointer(*watched, reinterpret_cast<gpointer*>(watched));
    }
    // What is left of the window by the first turn of the loop after it was unrealized.
    struct Left {
        GObject** watchedWindow;
        GObject** watchedPopover;
        bool checked = false;
        bool window = true;
        bool popover = true;
    };
    Left left{&window, &popover};
    g_signal_connect_swapped(window, "unrealize", G_CALLBACK(+[](Left* watch) {
                                 g_idle_add_full(
                                     G_PRIORITY_HIGH,
                                     [](gpointer data) {
                                         auto* seen = static_cast<Left*>(data);
                                         seen->checked = true;
                                         seen->window = *seen->watchedWindow != nullptr;
                                         seen->popover = *seen->watchedPopover != nullptr;
                                         return G_SOURCE_REMOVE;
                                     },
                                     watch, nullptr);
                             }),
                             &left);

    gtk_window_close(GTK_WINDOW(window));
    EXPECT_TRUE(waitUntil([&] { return window == nullptr && view == nullptr; }));
    EXPECT_TRUE(studio.windows().empty());
    ASSERT_TRUE(waitUntil([&] { return left.checked; }));
    EXPECT_FALSE(left.window);
    EXPECT_FALSE(left.popover);
    for (GObject** watched : {&window, &view, &popover}) {
        if (*watched != nullptr) {
            g_object_remove_weak_pointer(*watched, reinterpret_cast<gpointer*>(watched));
        }
    }
}

TEST_F(WindowTest, CookiesAreSharedByWindows) {
    auto& first = openWindow(studio, "/books");
    ASSERT_TRUE(StudioHarness::waitForPage(first, "/books"));
    StudioHarness::evaluate(first, "document.cookie = 'draft=42; max-age=3600; path=/'");
    StudioHarness::site().clearRequests();

    auto& second = openWindow(studio, "/books/abc");
    ASSERT_TRUE(StudioHarness::waitForPage(second, "/books/abc"));
    const auto requests = StudioHarness::requestsFor("/books/abc");
    ASSERT_FALSE(requests.empty());
    EXPECT_NE(requests.front().headers.at("cookie").find("draft=42"), std::string::npos);
}

bool commandEnabled(GtkWindow* window, const char* action) {
    return g_action_group_get_action_enabled(G_ACTION_GROUP(window), action) != FALSE;
}

// Against a server that does not answer, the window shows after a moment that the page is on
// its way, and Stop, Escape while loading, ends the wait and leaves the page that was there.
TEST_F(WindowTest, ASlowLoadShowsItsProgressAndStopEndsIt) {
    auto& controller = openWindow(studio, "/books");
    ASSERT_TRUE(StudioHarness::waitForPage(controller, "/books"));
    auto& window = StudioHarness::window(controller);
    GtkWidget* progress = window.loadProgressBar();
    EXPECT_FALSE(gtk_widget_get_visible(progress));
    StudioHarness::site().unansweredPaths.insert("/books/slow");
    controller.webView().load(*Url::parse(StudioHarness::siteUrl("/books/slow")));
    ASSERT_TRUE(waitUntil([&] { return gtk_widget_get_mapped(progress); }));
    EXPECT_TRUE(commandEnabled(window.window(), "stop"));
    if (StudioHarness::onX11()) {
        gtk_window_present(window.window());
        ASSERT_TRUE(waitUntil([&] { return window.isActive(); }));
        gtk_widget_grab_focus(GTK_WIDGET(StudioHarness::webView(controller).view()));
        StudioHarness::press("Escape");
    } else {
        // No keyboard to press on the headless compositor.
        g_action_group_activate_action(G_ACTION_GROUP(window.window()), "stop", nullptr);
    }
    EXPECT_TRUE(waitUntil([&] { return !gtk_widget_get_visible(progress); }));
    EXPECT_FALSE(webkit_web_view_is_loading(StudioHarness::webView(controller).view()));
    EXPECT_FALSE(commandEnabled(window.window(), "stop"));
    EXPECT_TRUE(StudioHarness::waitForPage(controller, "/books")) << "no error page for a stop";
}

// F6 goes round the window's regions, as in the desktop's browsers: each bar showing above
// the page, and the page.
TEST_F(WindowTest, F6MovesTheKeyboardBetweenThePageAndTheBars) {
    auto& controller = openWindow(studio, "/books");
    ASSERT_TRUE(StudioHarness::waitForPage(controller, "/books"));
    auto& window = StudioHarness::window(controller);
    GtkWindow* gtkWindow = window.window();
    gtk_window_present(gtkWindow);
    if (StudioHarness::onX11()) {
        ASSERT_TRUE(waitUntil([&] { return window.isActive(); }));
    }
    g_action_group_activate_action(G_ACTION_GROUP(gtkWindow), "find", nullptr);
    // A download of this run brings the downloads button to the header bar.
    studio.delegate().downloadList().begin("notes.txt",
                                           std::string(g_get_home_dir()) + "/notes.txt",
                                           StudioHarness::siteUrl("/book-export/notes.txt"), {});
    GtkWidget* downloads = window.downloadsButton().widget();
    ASSERT_TRUE(waitUntil([&] { return gtk_widget_get_mapped(downloads); }));
    GtkWidget* page = GTK_WIDGET(StudioHarness::webView(controller).view());
    gtk_widget_grab_focus(page);
    const auto focusIn = [&](GtkWidget* region) {
        GtkWidget* focus = gtk_window_get_focus(gtkWindow);
        return focus != nullptr && (focus == region || gtk_widget_is_ancestor(focus, region));
    };
    const auto f6 = [&](bool forward) {
        if (StudioHarness::onX11()) {
            StudioHarness::press(forward ? "F6" : "shift+F6");
        } else {
            window.moveFocusBetweenRegions(forward);
        }
    };
    struct Step {
        const char* what;
        bool forward;
        GtkWidget* region;
    };
    const Step steps[] = {
        {"from the page to the downloads button", true, downloads},
        {"around to the find bar", true, window.gtkFindBar()->widget()},
        {"to the page", true, page},
        {"Shift+F6: back to the find bar", false, window.gtkFindBar()->widget()},
        {"Shift+F6: back around to the downloads button", false, downloads},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        f6(step.forward);
        EXPECT_TRUE(waitUntil([&] { return focusIn(step.region); }));
    }
}

// A notice that went is let go of then, not when its window closes: a window left open
// would otherwise gather every notice it ever showed.
TEST_F(WindowTest, ANoticeThatWentIsLetGo) {
    auto& controller = openWindow(studio, "/books");
    ASSERT_TRUE(StudioHarness::waitForPage(controller, "/books"));
    auto& window = StudioHarness::window(controller);
    GObject* first = G_OBJECT(window.notices().show("Copied"));
    GObject* second = G_OBJECT(window.notices().show("Saved"));
    for (GObject** watched : {&first, &second}) {
        g_object_add_weak_pointer(*watched, reinterpret_cast<gpointer*>(watched));
    }
    EXPECT_EQ(window.noticeShown(), "Saved");

    adw_toast_dismiss(ADW_TOAST(first));
    EXPECT_TRUE(waitUntil([&] { return first == nullptr; }, 5000));
    EXPECT_NE(second, nullptr) << "the notice still waiting is kept";
    adw_toast_dismiss(ADW_TOAST(second));
    EXPECT_EQ(window.noticeShown(), "");
    EXPECT_TRUE(waitUntil([&] { return second == nullptr; }, 5000));
    for (GObject** watched : {&first, &second}) {
        if (*watched != nullptr) {
            g_object_remove_weak_pointer(*watched, reinterpret_cast<gpointer*>(watched));
        }
    }
}

// Full screen says how to leave it; the header bar, with the menus, comes in while the
// pointer is at the top edge, and is back in place afterwards.
TEST_F(WindowTest, FullScreenSaysHowToLeaveAndKeepsTheMenusWithinReach) {
    if (StudioHarness::onX11()) {
        GTEST_SKIP() << "the test display has no window manager to fill the screen";
    }
    auto& controller = openWindow(studio, "/books");
    ASSERT_TRUE(StudioHarness::waitForPage(controller, "/books"));
    auto& window = StudioHarness::window(controller);
    GtkWindow* gtkWindow = window.window();
    g_action_group_activate_action(G_ACTION_GROUP(gtkWindow), "fullscreen", nullptr);
    ASSERT_TRUE(waitUntil([&] { return gtk_window_is_fullscreen(gtkWindow); }));
    EXPECT_EQ(window.noticeShown(), "Press F11 to exit full screen");
    EXPECT_FALSE(window.fullscreenBarRevealed());

    // The pointer as the window's own motion controllers see it.
    const auto pointerAt = [&](double y) {
        const auto controllers = glib::GObjectRef<GListModel>::adopt(
            gtk_widget_observe_controllers(GTK_WIDGET(gtkWindow)));
        for (guint i = 0; i < g_list_model_get_n_items(controllers.get()); ++i) {
            const auto watcher = glib::GObjectRef<GObject>::adopt(
                G_OBJECT(g_list_model_get_item(controllers.get(), i)));
            if (GTK_IS_EVENT_CONTROLLER_MOTION(watcher.get())) {
                g_signal_emit_by_name(watcher.get(), "motion", 600.0, y);
            }
        }
    };
    pointerAt(1);
    EXPECT_TRUE(window.fullscreenBarRevealed());
    pointerAt(20);
    EXPECT_TRUE(window.fullscreenBarRevealed()) << "kept while over the bar";
    pointerAt(400);
    EXPECT_FALSE(window.fullscreenBarRevealed());

    g_action_group_activate_action(G_ACTION_GROUP(gtkWindow), "fullscreen", nullptr);
    ASSERT_TRUE(waitUntil([&] { return !gtk_window_is_fullscreen(gtkWindow); }));
    EXPECT_EQ(gtk_window_get_titlebar(gtkWindow), window.headerBar());
}

}  // namespace
}  // namespace quorla::e2e
