#include "gtk/GtkStudioApplication.h"

#include <glib-unix.h>

namespace quorla::gtk {

GtkStudioApplication::GtkStudioApplication(const std::string& applicationId, bool unique)
    : applicationId_(applicationId) {
    auto flags = static_cast<GApplicationFlags>(G_APPLICATION_HANDLES_OPEN |
                                                (unique ? 0 : G_APPLICATION_NON_UNIQUE));
    application_ =
        GObjectRef<GtkApplication>::adopt(gtk_application_new(applicationId.c_str(), flags));
    GApplication* app = G_APPLICATION(application_.get());
    connections_.emplace_back(app, "startup", G_CALLBACK(onStartup), this);
    connections_.emplace_back(app, "activate", G_CALLBACK(onActivate), this);
    connections_.emplace_back(app, "open", G_CALLBACK(onOpen), this);
    connections_.emplace_back(app, "shutdown", G_CALLBACK(onShutdown), this);
}

GtkStudioApplication::~GtkStudioApplication() {
    networkChanged_.disconnect();
    for (guint source : signalSources_) {
        g_source_remove(source);
    }
    delegate_.reset();
    windowSystem_.reset();
    connections_.clear();
}

bool GtkStudioApplication::sessionBusAvailable() {
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (bus == nullptr) {
        return false;
    }
    g_object_unref(bus);
    return true;
}

int GtkStudioApplication::run(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const auto& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    return g_application_run(G_APPLICATION(application_.get()), static_cast<int>(arguments.size()),
                             argv.data());
}

void GtkStudioApplication::onStartup(GApplication*, gpointer self) {
    static_cast<GtkStudioApplication*>(self)->startup();
}

void GtkStudioApplication::startup() {
    // The application outlives its last window, as a desktop application should; the
    // launcher or New Window brings a window back.
    g_application_hold(G_APPLICATION(application_.get()));

    const GActionEntry actions[] = {
        {"new-window", onNewWindow, nullptr, nullptr, nullptr, {}},
        {"quit", onQuit, nullptr, nullptr, nullptr, {}},
    };
    g_action_map_add_action_entries(G_ACTION_MAP(application_.get()), actions,
                                    G_N_ELEMENTS(actions), this);
    const char* newWindowKeys[] = {"<Control>n", nullptr};
    const char* quitKeys[] = {"<Control>q", nullptr};
    gtk_application_set_accels_for_action(application_.get(), "app.new-window", newWindowKeys);
    gtk_application_set_accels_for_action(application_.get(), "app.quit", quitKeys);

    // Logging out or a service manager stopping us sends SIGTERM: quit properly so the
    // web engine can write cookies and site storage to disk.
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        signalSources_.push_back(g_unix_signal_add(signal, onQuitSignal, this));
    }

    // The studio is dark; the window frame and dialogs should match it.
    g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", TRUE, nullptr);

    windowSystem_ = std::make_unique<GtkWindowSystem>(application_.get(), applicationId_);
    delegate_ =
        std::make_unique<AppDelegate>(AppDelegate::Platform{*windowSystem_, desktop_, random_});
    GNetworkMonitor* monitor = g_network_monitor_get_default();
    delegate_->networkAvailabilityChanged(g_network_monitor_get_network_available(monitor));
    networkChanged_ =
        SignalConnection(monitor, "network-changed", G_CALLBACK(onNetworkChanged), this);
    delegate_->applicationDidFinishLaunching();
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
        char* uri = g_file_get_uri(files[i]);
        urls.emplace_back(uri);
        g_free(uri);
    }
    app->delegate_->openUrls(urls);
}

void GtkStudioApplication::onNetworkChanged(GNetworkMonitor*, gboolean available, gpointer self) {
    auto* app = static_cast<GtkStudioApplication*>(self);
    if (app->delegate_) {
        app->delegate_->networkAvailabilityChanged(available);
    }
}

void GtkStudioApplication::onShutdown(GApplication*, gpointer self) {
    auto* app = static_cast<GtkStudioApplication*>(self);
    app->networkChanged_.disconnect();
    app->delegate_.reset();
    app->windowSystem_.reset();
}

void GtkStudioApplication::onNewWindow(GSimpleAction*, GVariant*, gpointer self) {
    auto* app = static_cast<GtkStudioApplication*>(self);
    if (app->delegate_) {
        app->delegate_->newWindow();
    }
}

gboolean GtkStudioApplication::onQuitSignal(gpointer self) {
    g_application_quit(G_APPLICATION(static_cast<GtkStudioApplication*>(self)->application_.get()));
    return G_SOURCE_CONTINUE;
}

void GtkStudioApplication::onQuit(GSimpleAction*, GVariant*, gpointer self) {
    g_application_quit(G_APPLICATION(static_cast<GtkStudioApplication*>(self)->application_.get()));
}

}  // namespace quorla::gtk
