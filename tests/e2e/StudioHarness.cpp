/*
 * Runs the real application inside the test process, against a local site, and drives it as a user
 * would. A test first calls launch() or startWithoutWindows(), which register the application and
 * send its traffic to the site. After that the helpers act on a window, through scripts run in its
 * page or real X input from xdotool, and then turn the main loop until the effect shows or the
 * wait gives up. The site and the file of recorded browser URLs belong to the process and its user
 * directories, not to one harness.
 */
#include "StudioHarness.h"

#include <gdk/x11/gdkx.h>
#include <glib/gstdio.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "MainLoop.h"
#include "Subprocess.h"
#include "config/StudioConfig.h"
#include "core/PageLeave.h"
#include "core/Site.h"
#include "glib/GObjectRef.h"
#include "glib/GOutPtr.h"
#include "glib/GUniquePtr.h"
#include "gtk/GtkRendering.h"
#include "gtk/WebKitPtrDeleter.h"

namespace quorla::e2e {
namespace {

std::string inDirectory(const char* directory, const std::string& name) {
    const glib::GUniquePtr<char> path(g_build_filename(directory, name.c_str(), nullptr));
    return path.get();
}

// Creates missing parent directories first. The stream is a temporary that closes at the end of
// its statement, so the text is on disk before the mode is set, and g_chmod() gives exactly that
// mode whatever the umask.
void writeFile(const std::string& path, const std::string& text, int mode = 0644) {
    const glib::GUniquePtr<char> directory(g_path_get_dirname(path.c_str()));
    g_mkdir_with_parents(directory.get(), 0700);
    std::ofstream(path) << text;
    g_chmod(path.c_str(), mode);
}

std::string browserRecordPath() {
    return inDirectory(g_get_user_data_dir(), "browser-urls.txt");
}

}  // namespace

fixture::FixtureSite& StudioHarness::site() {
    // Runs of a test that stand for successive launches of the studio show the same site.
    const char* port = g_getenv(sitePortVariable);
    // Created by the first call and never deleted, so it goes on serving while the harness and its
    // windows are torn down. The port is taken from the environment on that first call; changing
    // the variable later has no effect.
    static fixture::FixtureSite* instance =
        new fixture::FixtureSite(port != nullptr ? std::stoul(port) : 0);
    return *instance;
}

std::string StudioHarness::siteUrl(const std::string& path) {
    return site().url() + path;
}

// Building the start arguments calls site(), so the site exists before the application that is to
// show it.
StudioHarness::StudioHarness(std::optional<std::chrono::milliseconds> loadTimeLimit)
    : application_(std::string(config::applicationId), true,
                   Site::fromArguments({"quorla-studio", "--url", site().url()}), loadTimeLimit) {
    // GTK keeps a reference to an application that has started up, so its bus name is
    // never given back within the process; ctest runs every test in a process of its own.
    static int harnesses = 0;
    if (++harnesses > 1) {
        throw std::logic_error("one StudioHarness per process: run end-to-end tests with ctest");
    }
    // The renderer the application itself would choose on this machine: without a GPU, GTK's
    // GL renderer on the software rasteriser is not what a user runs, and it fails on its own.
    gtk::GtkRendering::chooseBeforeStartup();
    // The site outlives the harness, so its log is emptied here: requestsFor() then counts from
    // this point on.
    site().clearRequests();
}

StudioHarness::~StudioHarness() {
    // Close what is still open the way a user would, then let the engine settle.
    if (application_.delegate() != nullptr) {
        // A copy of the list, since closing a window can change the original while the loop is
        // still walking it.
        const auto open = application_.delegate()->windows();
        for (const auto& controller : open) {
            gtk_window_close(window(*controller).window());
        }
    }
    drainPending();
}

void StudioHarness::launch() {
    registerOnBus();
    g_application_activate(G_APPLICATION(application_.application()));
}

void StudioHarness::startWithoutWindows() {
    registerOnBus();
    drainPending();
    // The launch window's page never loads: a page that loaded would leave its process to the
    // engine's cache for the test's own windows of the site, which would then share it.
    const std::vector launched(windows());
    for (const auto& controller : launched) {
        webkit_web_view_stop_loading(webView(*controller).view());
    }
    // Nor does the window go while its process is still starting: the engine ends that
    // process's bus proxies with it, and a process still connecting through them prints
    // warnings and criticals on its way out. A script it answered has it past its start.
    for (const auto& controller : launched) {
        evaluate(*controller, "1");
        controller->window()->close();
    }
    drainPending();
}

StudioWindowController& StudioHarness::openWindow(const std::string& path) {
    auto* controller = delegate().openWindow(*Url::parse(siteUrl(path)));
    if (controller == nullptr) {
        throw std::runtime_error("no window for " + path);
    }
    return *controller;
}

// Success is judged by the number of windows, counted before the close, so no other window may be
// opened meanwhile. False means the count did not drop in time, for instance because a question
// holds the window open. After true the controller may be gone, and the caller's reference with
// it.
bool StudioHarness::closeWindow(StudioWindowController& controller) {
    const size_t before = windows().size();
    gtk_window_close(window(controller).window());
    const bool closed = waitUntil([&] { return windows().size() < before; });
    drainPending();
    return closed;
}

namespace {

// Matches either the heading that frames what would be cancelled, "Cancel ... and quit?", or the
// body a page's leave question carries. Any other dialog fails both tests, so quit() leaves it
// unanswered.
bool isQuitQuestion(const gtk::GtkDialogs::OpenDialog& dialog) {
    return dialog.kind == "message" &&
           ((dialog.heading.starts_with("Cancel ") && dialog.heading.ends_with(" and quit?")) ||
            dialog.body == PageLeave::question);
}

std::optional<gtk::GtkDialogs::OpenDialog> openQuitQuestion(gtk::GtkWindowSystem& windows) {
    for (gtk::GtkDialogs* dialogs : windows.dialogs()) {
        for (const auto& dialog : dialogs->openDialogs()) {
            if (isQuitQuestion(dialog)) {
                return dialog;
            }
        }
    }
    return std::nullopt;
}

}  // namespace

bool StudioHarness::bringToFront(StudioWindowController& controller) {
    window(controller).present();
    return waitUntil([&] { return window(controller).isActive(); });
}

// Looks for a dialog set without a parent window that has exactly one dialog open; two at once do
// not count. The wait's own result is not needed, because found stays empty when it gives up.
std::optional<gtk::GtkDialogs::OpenDialog> StudioHarness::waitForWindowlessDialog() {
    std::optional<gtk::GtkDialogs::OpenDialog> found;
    waitUntil([&] {
        for (gtk::GtkDialogs* dialogs : application_.windowSystem()->dialogs()) {
            if (dialogs->parent() == nullptr && dialogs->openDialogs().size() == 1) {
                found = dialogs->openDialogs().front();
                return true;
            }
        }
        return false;
    });
    return found;
}

void StudioHarness::quit() {
    quit({0});
}

// Answers the quit questions in the order they appear and returns their headings. Answer 0 lets
// the quit go on; any other is taken to have stopped it, so quit is activated again to bring up
// the next question. With {1, 0}, the first question gets 1 and a new quit, the second gets 0.
// Questions beyond the end of the list get 0 as well.
std::vector<std::string> StudioHarness::quit(const std::vector<size_t>& answers) {
    GApplication* app = G_APPLICATION(application_.application());
    // Questions are looked for inside the application's own loop, for at most ten seconds.
    struct Asked {
        // Lives in this frame and is reached by the timer through a plain pointer, so the timer
        // must be gone before the function returns.
        StudioHarness* harness;
        GApplication* app;
        std::vector<size_t> answers;
        std::vector<std::string> headings;
        int looks = 0;
        bool done = false;
    } asked{this, app, answers, {}};
    const guint looking = g_timeout_add(
        50,
        +[](gpointer data) -> gboolean {
            auto* state = static_cast<Asked*>(data);
            if (const auto question =
                    openQuitQuestion(*state->harness->application_.windowSystem())) {
                const std::size_t turn = state->headings.size();
                const std::size_t answer = turn < state->answers.size() ? state->answers[turn] : 0;
                state->headings.push_back(question->heading);
                question->press(answer);
                if (answer != 0) {
                    g_action_group_activate_action(G_ACTION_GROUP(state->app), "quit", nullptr);
                }
            }
            // 200 looks, 50 ms apart, make the ten seconds. Once done is set the source removes
            // itself, and the code after the run must not remove it a second time.
            state->done = ++state->looks >= 200;
            return state->done ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
        },
        &asked);
    // Queued as an idle call so that the quit is activated from within the loop
    // g_application_run() starts, where the timer above can answer what it asks.
    g_idle_add_once(
        [](gpointer running) {
            g_action_group_activate_action(G_ACTION_GROUP(running), "quit", nullptr);
        },
        app);
    g_application_run(app, 0, nullptr);
    // Still attached when the application quit before the last look. Left in place, it would fire
    // in a later main loop with a pointer to a frame that has ended.
    if (!asked.done) {
        g_source_remove(looking);
    }
    return asked.headings;
}

void StudioHarness::registerOnBus() {
    glib::GUniquePtr<GError> error;
    if (!g_application_register(G_APPLICATION(application_.application()), nullptr,
                                glib::GOutPtr(error))) {
        throw std::runtime_error(std::string("cannot register the application: ") + error->message);
    }
    // Registration also succeeds when another process holds the name, but this one is then a mere
    // remote: activating it would open windows over there and the test would watch nothing.
    if (g_application_get_is_remote(G_APPLICATION(application_.application()))) {
        throw std::runtime_error("another instance already owns the application name");
    }
    // Every address other than the site's goes to the site too, which answers for any
    // host: pages of outside hosts load without the test ever leaving this machine.
    const char* direct[] = {"127.0.0.1", nullptr};
    const glib::GUniquePtr<WebKitNetworkProxySettings> proxy(
        webkit_network_proxy_settings_new(site().url().c_str(), direct));
    webkit_network_session_set_proxy_settings(application_.windowSystem()->networkSession(),
                                              WEBKIT_NETWORK_PROXY_MODE_CUSTOM, proxy.get());
}

// The cast is to a reference, so a port of another kind throws std::bad_cast instead of yielding
// null. The same holds for window() below.
gtk::GtkWebViewPort& StudioHarness::webView(StudioWindowController& controller) {
    return dynamic_cast<gtk::GtkWebViewPort&>(controller.webView().port());
}

gtk::GtkWindowPort& StudioHarness::window(StudioWindowController& controller) {
    return dynamic_cast<gtk::GtkWindowPort&>(*controller.window());
}

// Both halves of the condition matter. The address alone can already be the new one while the page
// is still loading, and an idle view may still show the page before. The comparison is exact, so a
// redirect or an added fragment keeps it from matching.
bool StudioHarness::waitForPage(StudioWindowController& controller, const std::string& pathAndQuery,
                                int timeoutMs) {
    const std::string expected = siteUrl(pathAndQuery);
    WebKitWebView* view = webView(controller).view();
    return waitUntil(
        [&] {
            const char* uri = webkit_web_view_get_uri(view);
            return uri != nullptr && expected == uri && !webkit_web_view_is_loading(view);
        },
        timeoutMs);
}

// Turns WebKit's asynchronous call into one that returns the script's value as text. A script that
// throws does not raise an exception here: its message comes back as "error: ...", so callers
// compare the result with what they expect. A script that does not finish in time does throw.
std::string StudioHarness::evaluate(StudioWindowController& controller, const std::string& script) {
    struct State {
        bool done = false;
        std::string result;
    } state;
    webkit_web_view_evaluate_javascript(
        webView(controller).view(), script.c_str(), -1, nullptr, nullptr, nullptr,
        [](GObject* view, GAsyncResult* result, gpointer data) {
            auto* pending = static_cast<State*>(data);
            glib::GUniquePtr<GError> error;
            const auto value =
                glib::GObjectRef<JSCValue>::adopt(webkit_web_view_evaluate_javascript_finish(
                    WEBKIT_WEB_VIEW(view), result, glib::GOutPtr(error)));
            if (value) {
                const glib::GUniquePtr<char> text(jsc_value_to_string(value.get()));
                pending->result = text.get();
            } else {
                pending->result = std::string("error: ") + error->message;
            }
            pending->done = true;
        },
        &state);
    if (!waitUntil([&] { return state.done; })) {
        throw std::runtime_error("script did not finish: " + script);
    }
    return state.result;
}

// The element's handlers run inside the script, so evaluate() returns after they have. A handler
// that blocks, such as one opening a modal question, would hold up the answer; clickSoon() is for
// those. The id is put between single quotes as it is and must not contain one.
void StudioHarness::click(StudioWindowController& controller, const std::string& elementId) {
    const std::string result =
        evaluate(controller,
                 "(() => { const element = document.getElementById('" + elementId +
                     "'); if (!element) return 'missing'; element.click(); return 'clicked'; })()");
    if (result != "clicked") {
        throw std::runtime_error("cannot click #" + elementId + ": " + result);
    }
}

// The zero timeout puts the click after the script's own return, so the caller has its "clicked"
// before the handlers start and can go on to wait for the dialog they open. The result says the
// element was found, not that the click has happened.
void StudioHarness::clickSoon(StudioWindowController& controller, const std::string& elementId) {
    const std::string result = evaluate(
        controller, "(() => { const element = document.getElementById('" + elementId +
                        "'); if (!element) return 'missing'; setTimeout(() => element.click(), 0); "
                        "return 'clicked'; })()");
    if (result != "clicked") {
        throw std::runtime_error("cannot click #" + elementId + ": " + result);
    }
}

gtk::GtkDialogs* StudioHarness::dialogsOf(StudioWindowController& controller) {
    for (gtk::GtkDialogs* dialogs : application_.windowSystem()->dialogs()) {
        if (dialogs->parent() == window(controller).window()) {
            return dialogs;
        }
    }
    return nullptr;
}

// A dialog may be drawn inside the window, whose root is then the window itself, or be a window of
// its own that is transient for it. A null dialog, or one not placed in any window, belongs to
// none.
bool StudioHarness::belongsTo(GtkWidget* dialog, GtkWindow* window) {
    GtkRoot* root = dialog != nullptr ? gtk_widget_get_root(dialog) : nullptr;
    return root != nullptr &&
           (GTK_WINDOW(root) == window || gtk_window_get_transient_for(GTK_WINDOW(root)) == window);
}

std::optional<gtk::GtkDialogs::OpenDialog> StudioHarness::waitForDialog(
    StudioWindowController& controller) {
    // The window may close while its question is awaited (a page that did not ask): its
    // dialogs go with it, so they are looked up afresh, and only while it is still open.
    const std::weak_ptr<StudioWindowController> open = [&] {
        for (const auto& window : windows()) {
            if (window.get() == &controller) {
                return std::weak_ptr(window);
            }
        }
        return std::weak_ptr<StudioWindowController>();
    }();
    const auto shown = [&]() -> gtk::GtkDialogs* {
        const auto window = open.lock();
        gtk::GtkDialogs* dialogs = window ? dialogsOf(*window) : nullptr;
        return dialogs != nullptr && dialogs->openDialogs().size() == 1 ? dialogs : nullptr;
    };
    // The wait also ends when the window goes, so its success does not prove there is a dialog;
    // shown() is asked once more to tell the two apart.
    if (!waitUntil([&] { return shown() != nullptr || open.expired(); }) || shown() == nullptr) {
        return std::nullopt;
    }
    return shown()->openDialogs().front();
}

namespace {

void runXdotool(std::vector<std::string> command) {
    Subprocess xdotool(std::move(command));
    if (xdotool.wait() != 0) {
        throw std::runtime_error("xdotool failed");
    }
}

// Where the window is on the X screen. GTK 4.18 no longer tells (its X11 calls are all
// deprecated), so there the window is found by a name of its own, given for the moment.
std::optional<Point> windowOrigin(StudioWindowController& controller) {
#if GTK_CHECK_VERSION(4, 17, 0)
    GtkWindow* window = StudioHarness::window(controller).window();
    // Copied before the title is changed, because GTK frees the string it handed out when a new
    // title is set.
    const std::string title =
        gtk_window_get_title(window) != nullptr ? gtk_window_get_title(window) : "";
    const std::string marker = "quorla-e2e-" + controller.id();
    gtk_window_set_title(window, marker.c_str());
    // Sends the renaming to the X server now. The spawn below blocks this thread, so nothing else
    // would flush it while xdotool, with --sync, waits for a window of that name.
    gdk_display_flush(gtk_widget_get_display(GTK_WIDGET(window)));
    const char* argv[] = {"xdotool",           "search",  "--sync", "--name", marker.c_str(),
                          "getwindowgeometry", "--shell", nullptr};
    glib::GUniquePtr<char> output;
    int status = 0;
    const bool ran =
        g_spawn_sync(nullptr, const_cast<char**>(argv), nullptr, G_SPAWN_SEARCH_PATH, nullptr,
                     nullptr, glib::GOutPtr(output), nullptr, &status, nullptr);
    // Put back ahead of the checks, so that a failed search does not leave the marker as the
    // title.
    gtk_window_set_title(window, title.c_str());
    int x = 0;
    int y = 0;
    // The output is searched for "X=" because other lines come before it: "X=120" followed by
    // "Y=45" gives 120 and 45. Without an "X=", sscanf gets an empty string, does not return 2,
    // and the position is reported as unknown.
    if (!ran || status != 0 || !output ||
        std::sscanf(
            std::strstr(output.get(), "X=") != nullptr ? std::strstr(output.get(), "X=") : "",
            "X=%d\nY=%d", &x, &y) != 2) {
        return std::nullopt;
    }
    return Point{x, y};
#else
    return controller.window()->topLeft();
#endif
}

// Where a point given in a widget's own coordinates is on the X screen.
std::pair<int, int> screenPoint(StudioWindowController& controller, GtkWidget* widget, int x,
                                int y) {
    GtkWidget* native = GTK_WIDGET(gtk_widget_get_native(widget));
    graphene_point_t inNative{};
    const graphene_point_t origin{0, 0};
    if (native == nullptr || !gtk_widget_compute_point(widget, native, &origin, &inNative)) {
        throw std::runtime_error("the widget is not in a window");
    }
    double surfaceX = 0;
    double surfaceY = 0;
    gtk_native_get_surface_transform(GTK_NATIVE(native), &surfaceX, &surfaceY);
    const auto topLeft = windowOrigin(controller);
    if (!topLeft) {
        throw std::runtime_error("the window has no position on screen");
    }
    return {topLeft->x + static_cast<int>(surfaceX + inNative.x) + x,
            topLeft->y + static_cast<int>(surfaceY + inNative.y) + y};
}

}  // namespace

// Unlike click(), this sends a real button press through the X server, so whatever lies on top at
// that spot receives it. The page reports the element's centre in its viewport, which is used as a
// point in the web view's widget; that fits a page shown at its normal scale.
void StudioHarness::pointerClick(StudioWindowController& controller, const std::string& elementId,
                                 int button, const std::string& modifier) {
    const std::string centre = evaluate(
        controller, "(() => { const element = document.getElementById('" + elementId +
                        "'); if (!element) return 'missing'; "
                        "const r = element.getBoundingClientRect(); return Math.round(r.left + "
                        "r.width / 2) + ' ' + Math.round(r.top + r.height / 2); })()");
    int x = 0;
    int y = 0;
    // "missing" holds no numbers, so a lost element and a script error both end up here, with the
    // text in the message.
    if (std::sscanf(centre.c_str(), "%d %d", &x, &y) != 2) {
        throw std::runtime_error("cannot find #" + elementId + ": " + centre);
    }
    const auto [screenX, screenY] =
        screenPoint(controller, GTK_WIDGET(webView(controller).view()), x, y);
    // One xdotool run does it all in order. With "ctrl" and button 1 the arguments after the
    // position are keydown ctrl, click 1, keyup ctrl, so the key is down during the click and up
    // again afterwards.
    std::vector<std::string> command = {"xdotool", "mousemove", std::to_string(screenX),
                                        std::to_string(screenY)};
    if (!modifier.empty()) {
        command.insert(command.end(), {"keydown", modifier});
    }
    command.insert(command.end(), {"click", std::to_string(button)});
    if (!modifier.empty()) {
        command.insert(command.end(), {"keyup", modifier});
    }
    runXdotool(std::move(command));
}

// Binding to port 0 has the system pick a free port, which is then read back from the socket. The
// socket never listens and is closed again, so a connection to that port is refused for as long as
// no one else takes it.
unsigned StudioHarness::closedPort() {
    const auto socket = glib::GObjectRef<GSocket>::adopt(
        g_socket_new(G_SOCKET_FAMILY_IPV4, G_SOCKET_TYPE_STREAM, G_SOCKET_PROTOCOL_TCP, nullptr));
    const auto any = glib::GObjectRef<GSocketAddress>::adopt(
        g_inet_socket_address_new_from_string("127.0.0.1", 0));
    g_socket_bind(socket.get(), any.get(), FALSE, nullptr);
    const auto bound =
        glib::GObjectRef<GSocketAddress>::adopt(g_socket_get_local_address(socket.get(), nullptr));
    const guint16 port = g_inet_socket_address_get_port(G_INET_SOCKET_ADDRESS(bound.get()));
    g_socket_close(socket.get(), nullptr);
    return port;
}

bool StudioHarness::onX11() {
    return GDK_IS_X11_DISPLAY(gdk_display_get_default());
}

bool StudioHarness::placesWindows() {
    return onX11() && !GTK_CHECK_VERSION(4, 17, 0);
}

void StudioHarness::pointerOver(StudioWindowController& controller, GtkWidget* widget) {
    // A window just opened may have loaded its page before its first layout.
    if (!waitUntil([&] { return gtk_widget_get_width(widget) > 0; })) {
        throw std::runtime_error("the widget has no size");
    }
    const auto [screenX, screenY] = screenPoint(
        controller, widget, gtk_widget_get_width(widget) / 2, gtk_widget_get_height(widget) / 2);
    runXdotool({"xdotool", "mousemove", std::to_string(screenX), std::to_string(screenY)});
}

// The keys go to whatever has the keyboard focus on the display, so the right window must be in
// front first. Modifiers held at that moment are lifted for the stroke.
void StudioHarness::press(const std::string& keys) {
    runXdotool({"xdotool", "key", "--clearmodifiers", keys});
}

void StudioHarness::clickAndPress(StudioWindowController& controller, const std::string& elementId,
                                  const std::string& keys) {
    // The click comes first because it is what gives the element the focus the keys will go to.
    pointerClick(controller, elementId);
    press(keys);
}

// An item without a label, such as a section, is listed as "", so positions in the result match
// those in the menu. Submenus and sections are not entered.
std::vector<std::string> StudioHarness::menuTitles(GMenuModel* menu) {
    std::vector<std::string> titles;
    for (int i = 0; i < g_menu_model_get_n_items(menu); ++i) {
        char* text = nullptr;
        g_menu_model_get_item_attribute(menu, i, G_MENU_ATTRIBUTE_LABEL, "s", &text);
        const glib::GUniquePtr<char> label(text);
        titles.emplace_back(label ? label.get() : "");
    }
    return titles;
}

std::vector<fixture::RecordedRequest> StudioHarness::requestsFor(const std::string& path) {
    std::vector<fixture::RecordedRequest> matching;
    for (const auto& request : site().requests()) {
        if (request.path == path) {
            matching.push_back(request);
        }
    }
    return matching;
}

// Writes the two files GLib consults to open a link or file: the browser's desktop entry and the
// user's defaults. They depend on each other, so the entry's file name and the six types must
// agree in both. The launcher replaces %u with the address, which the test browser is told to
// record at browserRecordPath().
void StudioHarness::installRecordingBrowser() {
    writeFile(inDirectory(g_get_user_data_dir(), "applications/quorla-test-browser.desktop"),
              std::string("[Desktop Entry]\nType=Application\nName=Test Browser\nExec=") +
                  QUORLA_TEST_BROWSER + " --record " + browserRecordPath() + " --studio " +
                  QUORLA_STUDIO_BINARY +
                  " %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;"
                  "x-scheme-handler/mailto;x-scheme-handler/tel;application/pdf;"
                  "inode/directory;\n");
    // It stands in for the PDF viewer and the folder viewer too, which the downloads list
    // hands finished files to.
    writeFile(inDirectory(g_get_user_config_dir(), "mimeapps.list"),
              "[Default Applications]\n"
              "application/pdf=quorla-test-browser.desktop\n"
              "inode/directory=quorla-test-browser.desktop\n"
              "x-scheme-handler/http=quorla-test-browser.desktop\n"
              "x-scheme-handler/https=quorla-test-browser.desktop\n"
              "x-scheme-handler/mailto=quorla-test-browser.desktop\n"
              "x-scheme-handler/tel=quorla-test-browser.desktop\n");
}

// Satisfied by count or more, and earlier records count too unless forgetBrowserUrls() was called
// first.
bool StudioHarness::waitForBrowserUrls(size_t count) {
    return waitUntil([&] { return browserUrls().size() >= count; });
}

void StudioHarness::forgetBrowserUrls() {
    g_remove(browserRecordPath().c_str());
}

// Reads the file afresh on every call, one URL a line. Before anything was recorded, or after
// forgetBrowserUrls(), there is no file to open and the list is empty.
std::vector<std::string> StudioHarness::browserUrls() {
    std::vector<std::string> urls;
    std::ifstream file(browserRecordPath());
    for (std::string line; std::getline(file, line);) {
        urls.push_back(line);
    }
    return urls;
}

}  // namespace quorla::e2e
