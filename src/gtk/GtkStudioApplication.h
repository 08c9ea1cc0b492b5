#pragma once

#include <adwaita.h>
#include <gtk/gtk.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/AppDelegate.h"
#include "glib/GObjectRef.h"
#include "gtk/GtkDesktop.h"
#include "gtk/GtkFiles.h"
#include "gtk/GtkLog.h"
#include "gtk/GtkMenuBar.h"
#include "gtk/GtkNotifications.h"
#include "gtk/GtkSessionStore.h"
#include "gtk/GtkSpellChecking.h"
#include "gtk/GtkWindowSystem.h"
#include "gtk/SignalConnection.h"
#include "gtk/SystemRandom.h"

namespace quorla::gtk {

class GtkSealedCookies;

// The application: single instance on the session bus, so a second launch hands its
// arguments to the running one and exits. Its signals are handed to the AppDelegate. It is
// libadwaita's, whose style manager follows the desktop's colour scheme and high contrast
// setting (the settings portal, or GNOME's settings), live, for the studio's own widgets and,
// through GTK's dark preference, for its pages' prefers-color-scheme.
class GtkStudioApplication {
public:
    // Without a session bus the application still runs, as an instance of its own. The
    // site is the one its windows show for the whole run. `loadTimeLimit`, when given, is how
    // long every load of the application's own may take to show a page, whatever it asks for.
    GtkStudioApplication(const std::string& applicationId, bool unique, Site site,
                         std::optional<std::chrono::milliseconds> loadTimeLimit = std::nullopt);
    ~GtkStudioApplication();
    GtkStudioApplication(const GtkStudioApplication&) = delete;
    GtkStudioApplication& operator=(const GtkStudioApplication&) = delete;

    int run(const std::vector<std::string>& arguments);

    // Whether the session bus can be reached; when it cannot, the environment stops naming
    // it, so that nothing started later tries it again.
    static bool sessionBusAvailable();

    GtkApplication* application() const { return application_.get(); }
    // Exist from start-up until shutdown.
    AppDelegate* delegate() const { return delegate_.get(); }
    GtkWindowSystem* windowSystem() const { return windowSystem_.get(); }
    GtkMenuBar* menuBar() const { return menuBar_.get(); }

private:
    static void onStartup(GApplication*, gpointer self);
    static void onActivate(GApplication*, gpointer self);
    static void onOpen(GApplication*, GFile** files, gint count, gchar* hint, gpointer self);
    static void onShutdown(GApplication*, gpointer self);
    static void onQueryEnd(GtkApplication*, gpointer self);
    // The application's menu commands, and the commands aimed at one window's page.
    static void onCommand(GSimpleAction* action, GVariant* parameter, gpointer self);
    static void onStudioCommand(GSimpleAction*, GVariant* parameter, gpointer self);
    static void onPresentWindow(GSimpleAction*, GVariant* parameter, gpointer self);
    static void onNotificationActivated(GSimpleAction*, GVariant* parameter, gpointer self);

    void addActions();
    void showAbout();
    void showShortcuts();
    void findIconOfTheBuild();
    static gboolean onQuitSignal(gpointer self);
    static void onNetworkChanged(GNetworkMonitor*, gboolean available, gpointer self);

    void startup();
    void reopen();
    void waitForDownloadsToEnd();

    std::string applicationId_;
    Site site_;
    std::optional<std::chrono::milliseconds> loadTimeLimit_;
    glib::GObjectRef<GtkApplication> application_;
    GtkDesktop desktop_;
    std::unique_ptr<GtkNotifications> notifications_;
    GtkLog log_;
    GtkFiles files_;
    GtkSessionStore sessionStore_{GtkSessionStore::defaultPath()};
    SystemRandom random_;
    std::unique_ptr<GtkWindowSystem> windowSystem_;
    std::unique_ptr<GtkSealedCookies> cookies_;
    // Outlives the menu bar, which draws its entries.
    std::unique_ptr<GtkSpellChecking> spelling_;
    std::unique_ptr<GtkMenuBar> menuBar_;
    std::unique_ptr<AppDelegate> delegate_;
    std::vector<SignalConnection> connections_;
    std::vector<guint> signalSources_;
    SignalConnection networkChanged_;
};

}  // namespace quorla::gtk
