#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "core/AppDelegate.h"
#include "fixture/FixtureSite.h"
#include "gtk/GtkDialogs.h"
#include "gtk/GtkStudioApplication.h"
#include "gtk/GtkWebViewPort.h"
#include "gtk/GtkWindowPort.h"

namespace quorla::e2e {

// The real application, in this process, against the fixture site. The test process
// is the application's primary instance on the private session bus, so launches of
// the real binary reach it exactly as they would reach a running application.
class StudioHarness {
public:
    // `loadTimeLimit`, when given, is how long the application's own loads may take to show
    // a page, instead of the minute they ask for.
    explicit StudioHarness(std::optional<std::chrono::milliseconds> loadTimeLimit = std::nullopt);
    ~StudioHarness();
    StudioHarness(const StudioHarness&) = delete;
    StudioHarness& operator=(const StudioHarness&) = delete;

    // The fixture site, started on first use; the harness's application shows it. It listens
    // on the port this variable names, if any, else on a free one.
    static constexpr const char* sitePortVariable = "QUORLA_E2E_SITE_PORT";
    static fixture::FixtureSite& site();
    static std::string siteUrl(const std::string& path);

    // Starts like a plain launch: registers on the bus (start-up) and activates.
    void launch();
    // Starts up and closes the launch's own window, so a test opens what it needs.
    void startWithoutWindows();
    StudioWindowController& openWindow(const std::string& path);
    // Waits until no window is open.
    bool closeWindow(StudioWindowController& controller);
    // The Quit command, and the end of the application's own loop that follows it.
    void quit();
    // The same, answering each question Quit asks (while downloads run; a page asking to
    // stay) with the buttons given in turn (0: Quit or Leave, 1: Cancel or Stay); after a
    // Cancel or a Stay, Quit is chosen again. Returns the questions' headings.
    std::vector<std::string> quit(const std::vector<size_t>& answers);
    // Waits for the only open dialog of those that belong to no window.
    std::optional<gtk::GtkDialogs::OpenDialog> waitForWindowlessDialog();

    gtk::GtkStudioApplication& application() { return application_; }
    AppDelegate& delegate() { return *application_.delegate(); }
    const std::vector<std::shared_ptr<StudioWindowController>>& windows() {
        return delegate().windows();
    }

    static gtk::GtkWebViewPort& webView(StudioWindowController& controller);
    static gtk::GtkWindowPort& window(StudioWindowController& controller);

    // Waits until the window shows the site path (path and query) and has stopped loading.
    static bool waitForPage(StudioWindowController& controller, const std::string& pathAndQuery,
                            int timeoutMs = 30000);
    // Runs a script in the page's own world and gives its result as text.
    static std::string evaluate(StudioWindowController& controller, const std::string& script);
    // Clicks an element of the page from script.
    static void click(StudioWindowController& controller, const std::string& elementId);
    // Clicks it on the page's next turn, for clicks that open a dialog the page then
    // waits on.
    static void clickSoon(StudioWindowController& controller, const std::string& elementId);
    // The dialogs attached to the window.
    gtk::GtkDialogs* dialogsOf(StudioWindowController& controller);
    // Whether a dialog is shown over this window (in it, or in a window of its own above it).
    static bool belongsTo(GtkWidget* dialog, GtkWindow* window);
    // Waits for the window's only open dialog.
    std::optional<gtk::GtkDialogs::OpenDialog> waitForDialog(StudioWindowController& controller);
    // A port on this machine where nothing listens.
    static unsigned closedPort();
    // Whether the display is an X server: there xdotool drives the real pointer and
    // keyboard, and windows have positions on screen. A Wayland compositor allows neither.
    static bool onX11();
    // Presents the window and waits until it is the active one (X11 only: the headless
    // Wayland compositor activates none).
    static bool bringToFront(StudioWindowController& controller);
    // Whether the application places its windows itself: on X11, with a GTK that still lets
    // it (before 4.18; from there on the window manager places them, as on Wayland).
    static bool placesWindows();
    // Clicks it with the real pointer, through the X server, as a user would: button 1
    // is the primary button, 2 the middle one; "ctrl" holds Control meanwhile.
    static void pointerClick(StudioWindowController& controller, const std::string& elementId,
                             int button = 1, const std::string& modifier = "");
    // Moves the real pointer to the middle of a widget of the window.
    static void pointerOver(StudioWindowController& controller, GtkWidget* widget);
    // Types keys as xdotool names them ("ctrl+m", "F10") to whatever has the keyboard.
    static void press(const std::string& keys);
    // Clicks the element with the real pointer, then types the keys as xdotool names them
    // ("ctrl+m"): the page has the keyboard, as after a user's click.
    static void clickAndPress(StudioWindowController& controller, const std::string& elementId,
                              const std::string& keys);

    // The labels of a menu's items, in order.
    static std::vector<std::string> menuTitles(GMenuModel* menu);

    // Requests the site received for a path (without query).
    static std::vector<fixture::RecordedRequest> requestsFor(const std::string& path);

    // Makes a recording program the user's browser in this test's private XDG
    // directories; URLs it is asked to open are then listed by browserUrls().
    static void installRecordingBrowser();
    static std::vector<std::string> browserUrls();
    // Forgets what the browser was asked to open so far.
    static void forgetBrowserUrls();
    static bool waitForBrowserUrls(size_t count);

private:
    void registerOnBus();

    gtk::GtkStudioApplication application_;
};

}  // namespace quorla::e2e

// Skips a test that drives the real pointer or keyboard where that cannot be done (on
// Wayland).
#define QUORLA_SKIP_WITHOUT_X11(why)                  \
    do {                                              \
        if (!::quorla::e2e::StudioHarness::onX11()) { \
            GTEST_SKIP() << "needs X11: " << (why);   \
        }                                             \
    } while (false)
