/*
 * Turns the signals of a GApplication into calls on an AppDelegate and owns the parts the delegate
 * works with. The constructor only connects handlers; startup builds the menus, spelling, windows
 * and cookies, then the delegate, which is given references to most of the rest. Handlers that
 * need the delegate check for it, because it exists only from late in startup until shutdown.
 * Shutdown lets the delegate finish, waits for downloads and cookies a bounded time, then takes
 * the parts down again.
 */
#include "gtk/GtkStudioApplication.h"

#include <glib-unix.h>
#include <webkit/webkit.h>

#include <map>

#include "core/Bridge.h"
#include "glib/GUniquePtr.h"
#include "gtk/GtkKeyboardShortcuts.h"
#include "gtk/GtkMainLoopWait.h"
#include "gtk/GtkMenuCommands.h"
#include "gtk/GtkSealedCookies.h"
#include "gtk/GtkWindowPort.h"

namespace quorla::gtk {

GtkStudioApplication::GtkStudioApplication(const std::string& applicationId, bool unique, Site site,
                                           std::optional<std::chrono::milliseconds> loadTimeLimit)
    : applicationId_(applicationId),
      site_(std::move(site)),
      loadTimeLimit_(loadTimeLimit),
      desktop_(applicationId) {
    // In a unique application a second launch passes its activation or URLs to the running one and
    // ends; without uniqueness each launch runs by itself.
    auto flags = static_cast<GApplicationFlags>(G_APPLICATION_HANDLES_OPEN |
                                                (unique ? 0 : G_APPLICATION_NON_UNIQUE));
    application_ = glib::GObjectRef<GtkApplication>::adopt(
        GTK_APPLICATION(adw_application_new(applicationId.c_str(), flags)));
    GApplication* app = G_APPLICATION(application_.get());
    notifications_ = std::make_unique<GtkNotifications>(app);
    connections_.emplace_back(app, "startup", G_CALLBACK(onStartup), this);
    connections_.emplace_back(app, "activate", G_CALLBACK(onActivate), this);
    connections_.emplace_back(app, "open", G_CALLBACK(onOpen), this);
    connections_.emplace_back(app, "shutdown", G_CALLBACK(onShutdown), this);
    // Told by the desktop's session manager when the user logs out, which does not wait
    // for questions: the open windows are kept then.
    g_object_set(app, "register-session", TRUE, nullptr);
    connections_.emplace_back(app, "query-end", G_CALLBACK(onQueryEnd), this);
}

GtkStudioApplication::~GtkStudioApplication() {
    networkChanged_.disconnect();
    // onQuitSignal keeps its source alive, so these ids are still valid here.
    for (guint source : signalSources_) {
        g_source_remove(source);
    }
    // After a normal run onShutdown has emptied these already, and resetting them again does
    // nothing. The delegate goes before the parts it refers to, and the cookies before the window
    // system they were built on.
    delegate_.reset();
    menuBar_.reset();
    cookies_.reset();
    windowSystem_.reset();
    connections_.clear();
}

// More than a question: when no bus answers, it changes the process environment. It has to run
// before GTK and the web engine read these variables, and before other threads might.
bool GtkStudioApplication::sessionBusAvailable() {
    if (!glib::GObjectRef<GDBusConnection>::adopt(
            g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr))) {
        // The engine's sandbox hands the session bus to page processes through a proxy and
        // aborts when the bus it is told of cannot be reached; told of none, it goes without.
        g_unsetenv("DBUS_SESSION_BUS_ADDRESS");
        // Screen readers are reached over the session bus too: without one, GTK would try
        // for every widget's accessible and warn. An explicit choice of the user's stands.
        g_setenv("GTK_A11Y", "none", FALSE);
        return false;
    }
    return true;
}

int GtkStudioApplication::run(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const auto& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    // The closing null is not counted in the argument count. The pointers borrow from arguments,
    // which outlives the run.
    argv.push_back(nullptr);
    return g_application_run(G_APPLICATION(application_.get()), static_cast<int>(arguments.size()),
                             argv.data());
}

void GtkStudioApplication::onStartup(GApplication*, gpointer self) {
    static_cast<GtkStudioApplication*>(self)->startup();
}

void GtkStudioApplication::startup() {
    // GTK ends the application with its last window unless it is held; held, the
    // launcher or New Window brings a window back.
    if (!AppDelegate::applicationShouldTerminateAfterLastWindowClosed()) {
        // The hold is not released on closing windows; the application ends through
        // g_application_quit.
        g_application_hold(G_APPLICATION(application_.get()));
    }

    addActions();
    findIconOfTheBuild();
    // Logging out or a service manager stopping us sends SIGTERM: quit properly so the
    // web engine can write cookies and site storage to disk.
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        // GLib runs the handler on the main loop rather than inside the signal, so it may call GTK
        // freely.
        signalSources_.push_back(g_unix_signal_add(signal, onQuitSignal, this));
    }

    // The list is made afresh on each call and reads windowSystem_, which is set only further
    // down, so it must not be asked for before then.
    menuBar_ = std::make_unique<GtkMenuBar>(application_.get(), [this] {
        std::vector<GtkMenuBar::WindowEntry> entries;
        for (const GtkWindowPort* window : windowSystem_->windows()) {
            if (window->isVisible()) {
                entries.push_back({window->title(), window->number()});
            }
        }
        return entries;
    });
    spelling_ =
        std::make_unique<GtkSpellChecking>(application_.get(), GtkSpellChecking::defaultPath());
    // Asked for through a callback, while the entries themselves are made once in the spelling
    // object built just above.
    menuBar_->setSpellingEntries([this] { return spelling_->menuEntries(); });
    windowSystem_ =
        std::make_unique<GtkWindowSystem>(application_.get(), applicationId_, *menuBar_);
    windowSystem_->onWindowsChanged = [this] {
        menuBar_->windowsChanged(windowSystem_->frontWindowNumber());
    };
    // The cookies are filed in the keyring under the site's origin, or under the whole base URL
    // where it has none.
    cookies_ = std::make_unique<GtkSealedCookies>(
        *windowSystem_, log_, applicationId_,
        site_.baseURL().origin().value_or(site_.baseURL()).string());
    // Blocks the launch for at most the jar's patience. It comes before the delegate, so that no
    // window asks the site for a page without its cookies.
    cookies_->restoreBeforeFirstRequest();
    delegate_ = std::make_unique<AppDelegate>(
        AppDelegate::Platform{*windowSystem_, desktop_, random_, *menuBar_, *notifications_, log_,
                              files_, sessionStore_},
        site_, loadTimeLimit_);
    GNetworkMonitor* monitor = g_network_monitor_get_default();
    // The signal reports only later changes, so the delegate is told the present state first.
    delegate_->networkAvailabilityChanged(g_network_monitor_get_network_available(monitor));
    networkChanged_ =
        SignalConnection(monitor, "network-changed", G_CALLBACK(onNetworkChanged), this);
    // Last, since from here on the delegate may use everything built above.
    delegate_->applicationDidFinishLaunching();
}

void GtkStudioApplication::addActions() {
    GActionMap* map = G_ACTION_MAP(application_.get());
    for (const auto& entry : GtkMenuCommands::all()) {
        // Commands of window scope are not the application's to add.
        if (entry.scope == GtkMenuCommands::Scope::window) {
            continue;
        }
        const auto action = glib::GObjectRef<GSimpleAction>::adopt(g_simple_action_new(
            entry.name,
            entry.scope == GtkMenuCommands::Scope::targeted ? G_VARIANT_TYPE_STRING : nullptr));
        connections_.emplace_back(action.get(), "activate", G_CALLBACK(onCommand), this);
        g_action_map_add_action(map, G_ACTION(action.get()));
    }
    // GIO refuses an activation whose parameter is of another type, so the handlers unpack without
    // checking. A type changed here must be changed in its handler as well.
    const GActionEntry actions[] = {
        {GtkMenuCommands::pageCommand, onStudioCommand, "(ss)", nullptr, nullptr, {}},
        // Its state is the window in front, which the Window menu marks.
        {GtkMenuCommands::presentWindow, onPresentWindow, "i", "0", nullptr, {}},
        {GtkNotifications::action, onNotificationActivated, "a{sv}", nullptr, nullptr, {}},
        // A page's disabled item: shown, never enabled.
        {GtkMenuCommands::disabledPageCommand, nullptr, nullptr, nullptr, nullptr, {}},
    };
    g_action_map_add_action_entries(map, actions, G_N_ELEMENTS(actions), this);
    // Actions start enabled, so this one has to be switched off by hand.
    g_simple_action_set_enabled(
        G_SIMPLE_ACTION(g_action_map_lookup_action(map, GtkMenuCommands::disabledPageCommand)),
        FALSE);
}

void GtkStudioApplication::onCommand(GSimpleAction* action, GVariant* parameter, gpointer self) {
    auto* app = static_cast<GtkStudioApplication*>(self);
    // One handler serves every command from the table, so the action's name is turned back into
    // the command.
    const auto command = GtkMenuCommands::applicationCommand(g_action_get_name(G_ACTION(action)));
    if (!command) {
        return;
    }
    switch (*command) {
        case MenuCommand::about:
            app->showAbout();
            break;
        case MenuCommand::keyboardShortcuts:
            app->showShortcuts();
            break;
        case MenuCommand::quit:
            if (app->delegate_) {
                // Asks first while downloads run; a session ending does not ask.
                app->delegate_->quitRequested(
                    [app] { g_application_quit(G_APPLICATION(app->application_.get())); });
            } else {
                // Without a delegate there is nobody to ask about downloads.
                g_application_quit(G_APPLICATION(app->application_.get()));
            }
            break;
        case MenuCommand::newWindow:
            if (app->delegate_) {
                app->delegate_->newWindow();
            }
            break;
        case MenuCommand::studioUndo:
        case MenuCommand::studioRedo:
            // Both undo commands need the string they are aimed at, and are dropped without it.
            if (app->delegate_ && parameter != nullptr) {
                app->delegate_->performAction(*command, g_variant_get_string(parameter, nullptr));
            }
            break;
        default:
            break;  // a window's command, or one without a counterpart here
    }
}

void GtkStudioApplication::showAbout() {
    const std::string version = Bridge::appVersion();
    // May be null when no window is open; both branches accept that, and the box then stands by
    // itself.
    GtkWindow* parent = gtk_application_get_active_window(application_.get());
#if ADW_CHECK_VERSION(1, 5, 0)
    AdwDialog* about = adw_about_dialog_new();
    adw_about_dialog_set_application_name(ADW_ABOUT_DIALOG(about), "Quorla Studio");
    adw_about_dialog_set_application_icon(ADW_ABOUT_DIALOG(about), applicationId_.c_str());
    adw_about_dialog_set_version(ADW_ABOUT_DIALOG(about), version.c_str());
    adw_about_dialog_set_developer_name(ADW_ABOUT_DIALOG(about), "Quorla");
    adw_about_dialog_set_comments(ADW_ABOUT_DIALOG(about), "Write and publish your books.");
    adw_dialog_present(about, parent != nullptr ? GTK_WIDGET(parent) : nullptr);
#else
    GtkWidget* about = adw_about_window_new();
    adw_about_window_set_application_name(ADW_ABOUT_WINDOW(about), "Quorla Studio");
    adw_about_window_set_application_icon(ADW_ABOUT_WINDOW(about), applicationId_.c_str());
    adw_about_window_set_version(ADW_ABOUT_WINDOW(about), version.c_str());
    adw_about_window_set_developer_name(ADW_ABOUT_WINDOW(about), "Quorla");
    adw_about_window_set_comments(ADW_ABOUT_WINDOW(about), "Write and publish your books.");
    gtk_window_set_transient_for(GTK_WINDOW(about), parent);
    gtk_window_set_modal(GTK_WINDOW(about), TRUE);
    gtk_window_present(GTK_WINDOW(about));
#endif
}

void GtkStudioApplication::showShortcuts() {
    // Collected anew at each opening, so the list follows the menus now shown; while there are
    // none, nothing opens.
    if (const auto& menus = menuBar_->shown()) {
        GtkKeyboardShortcuts::show(gtk_application_get_active_window(application_.get()),
                                   GtkKeyboardShortcuts::collect(application_.get(), *menus));
    }
}

// Run from the build tree, the application finds its icon beside it, where the build drew
// it; installed, the icon theme has it.
void GtkStudioApplication::findIconOfTheBuild() {
    GtkIconTheme* theme = gtk_icon_theme_get_for_display(gdk_display_get_default());
    // An icon the theme already has wins, so an installed application does not look beside itself.
    if (theme == nullptr || gtk_icon_theme_has_icon(theme, applicationId_.c_str())) {
        return;
    }
    // The link names the running program itself, whatever directory or name it was started by;
    // null if it cannot be read.
    const glib::GUniquePtr<char> program(g_file_read_link("/proc/self/exe", nullptr));
    if (!program) {
        return;
    }
    const glib::GUniquePtr<char> directory(g_path_get_dirname(program.get()));
    // A program at /b/src/gtk/app leads to /b/src/gtk/../../data/icons/256x256, that is
    // /b/data/icons/256x256.
    const glib::GUniquePtr<char> icons(
        g_build_filename(directory.get(), "..", "..", "data", "icons", "256x256", nullptr));
    if (g_file_test(icons.get(), G_FILE_TEST_IS_DIR)) {
        gtk_icon_theme_add_search_path(theme, icons.get());
    }
}

void GtkStudioApplication::onStudioCommand(GSimpleAction*, GVariant* parameter, gpointer self) {
    auto* app = static_cast<GtkStudioApplication*>(self);
    const char* window = nullptr;
    const char* command = nullptr;
    // With "&s" the strings stay the parameter's own: they are not freed here and are valid only
    // during this call.
    g_variant_get(parameter, "(&s&s)", &window, &command);
    if (app->delegate_) {
        app->delegate_->runStudioCommand(window, command);
    }
}

void GtkStudioApplication::onPresentWindow(GSimpleAction*, GVariant* parameter, gpointer self) {
    auto* app = static_cast<GtkStudioApplication*>(self);
    const int number = g_variant_get_int32(parameter);
    for (GtkWindowPort* window : app->windowSystem_->windows()) {
        // The number may belong to a window closed since; then nothing matches and nothing
        // happens.
        if (window->number() == number) {
            window->present();
        }
    }
}

void GtkStudioApplication::onNotificationActivated(GSimpleAction*, GVariant* parameter,
                                                   gpointer self) {
    auto* app = static_cast<GtkStudioApplication*>(self);
    if (!app->delegate_) {
        return;
    }
    // Anyone on the session bus can activate this action: only text values are read.
    std::map<std::string, std::string> userInfo;
    GVariantIter iter;
    const char* key = nullptr;
    GVariant* next = nullptr;
    g_variant_iter_init(&iter, parameter);
    while (g_variant_iter_next(&iter, "{&sv}", &key, &next)) {
        // Each step of the iterator gives a new reference to the value, released at the end of the
        // round; the key is only borrowed and is copied into the map.
        const glib::GUniquePtr<GVariant> value(next);
        // From {"a": "x", "b": 5} only a reaches the delegate. A key given twice keeps its last
        // text.
        if (g_variant_is_of_type(value.get(), G_VARIANT_TYPE_STRING)) {
            userInfo[key] = g_variant_get_string(value.get(), nullptr);
        }
    }
    app->delegate_->notificationClicked(userInfo);
}

void GtkStudioApplication::onActivate(GApplication*, gpointer self) {
    static_cast<GtkStudioApplication*>(self)->reopen();
}

void GtkStudioApplication::reopen() {
    if (!delegate_) {
        return;
    }
    // The launcher clicked again, or a second launch without URLs.
    if (delegate_->applicationShouldHandleReopen(delegate_->hasVisibleWindows())) {
        windowSystem_->activateApplication();
    }
}

void GtkStudioApplication::onOpen(GApplication*, GFile** files, gint count, gchar*, gpointer self) {
    auto* app = static_cast<GtkStudioApplication*>(self);
    if (!app->delegate_) {
        return;
    }
    std::vector<std::string> urls;
    for (gint i = 0; i < count; ++i) {
        const glib::GUniquePtr<char> uri(g_file_get_uri(files[i]));
        urls.emplace_back(uri.get());
    }
    // Handed over in one call, so the delegate sees all the addresses of a launch together.
    app->delegate_->openUrls(urls);
}

void GtkStudioApplication::onNetworkChanged(GNetworkMonitor*, gboolean available, gpointer self) {
    auto* app = static_cast<GtkStudioApplication*>(self);
    if (app->delegate_) {
        app->delegate_->networkAvailabilityChanged(available);
    }
}

void GtkStudioApplication::onQueryEnd(GtkApplication*, gpointer self) {
    auto* app = static_cast<GtkStudioApplication*>(self);
    // Only tells the delegate; the application goes on running, as the session may still be kept
    // open.
    if (app->delegate_) {
        app->delegate_->sessionWillEnd();
    }
}

void GtkStudioApplication::onShutdown(GApplication*, gpointer self) {
    auto* app = static_cast<GtkStudioApplication*>(self);
    // The waits below run the main loop, and a network change must not reach a delegate that is
    // already finishing.
    app->networkChanged_.disconnect();
    if (app->delegate_) {
        app->delegate_->applicationWillTerminate();
        // The delegate has to live through this wait, which keeps asking it about downloads. The
        // cookies are sealed after it, so that changes made meanwhile are included. With 10 and 5
        // seconds of patience the two waits hold up the exit for about 15 seconds at most.
        app->waitForDownloadsToEnd();
        app->cookies_->sealBeforeQuit();
    }
    // The same order as in the destructor, for the same reasons.
    app->delegate_.reset();
    app->menuBar_.reset();
    app->cookies_.reset();
    app->windowSystem_.reset();
}

// The engine confirms a cancel from its network process, which then removes the part it
// wrote; leaving before that would strand the part. A network process that does not
// answer is not waited for long.
void GtkStudioApplication::waitForDownloadsToEnd() {
    constexpr guint patienceMs = 10000;
    // Returns as soon as no download is left; the condition can change only because the main loop
    // runs during the wait.
    GtkMainLoopWait::until([this] { return !delegate_->hasRunningDownloads(); }, patienceMs);
}

gboolean GtkStudioApplication::onQuitSignal(gpointer self) {
    // Goes past quitRequested and its question, since whoever sent the signal may not wait for an
    // answer.
    g_application_quit(G_APPLICATION(static_cast<GtkStudioApplication*>(self)->application_.get()));
    // Removing the source would give the signal its default effect again, and a second one during
    // shutdown would then kill the process before the cookies are sealed.
    return G_SOURCE_CONTINUE;
}

}  // namespace quorla::gtk
