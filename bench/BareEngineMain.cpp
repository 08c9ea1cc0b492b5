// quorla-bench-bare: the smallest WebKitGTK program that does what a studio window needs the
// engine for — one web view per window on a page, one script message handler — and nothing
// else. Benchmarks run it beside the application to see what the engine alone costs.
//
//   quorla-bench-bare [--shared-process] [--cpu-drawing] URL
//
// The "new-window" application action opens another window on URL. Each script message whose
// text differs from the one before is announced like a launcher badge (the LauncherEntry
// D-Bus signal), so a benchmark sees when the last of a burst has been handled.
// --shared-process makes later windows share the first window's web process (related views);
// --cpu-drawing draws windows and pages on the CPU: the toolkit's cairo renderer, and no GPU
// compositing in the engine. Both let the benchmark measure process and rendering policies on
// the bare engine.

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "glib/GObjectRef.h"
#include "glib/GUniquePtr.h"

namespace {

constexpr const char* kApplicationId = "com.quorla.BenchBare";
constexpr const char* kHandlerName = "bench";

struct Options {
    std::string url;
    bool sharedProcess = false;
    bool cpuDrawing = false;
};

struct Bare {
    Options options;
    WebKitWebView* firstView = nullptr;  // weak: cleared when it goes away
    std::string lastMessage;
};

void announce(const std::string& text) {
    GDBusConnection* bus = g_application_get_dbus_connection(g_application_get_default());
    if (bus == nullptr) {
        return;
    }
    char* end = nullptr;
    const long long count = std::strtoll(text.c_str(), &end, 10);
    GVariantBuilder properties;
    g_variant_builder_init(&properties, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&properties, "{sv}", "count", g_variant_new_int64(count));
    g_variant_builder_add(&properties, "{sv}", "count-visible",
                          g_variant_new_boolean(end != text.c_str() && *end == '\0'));
    g_dbus_connection_emit_signal(
        bus, nullptr, "/com/quorla/BenchBare/LauncherEntry", "com.canonical.Unity.LauncherEntry",
        "Update",
        g_variant_new("(sa{sv})", "application://com.quorla.BenchBare.desktop", &properties),
        nullptr);
}

void onMessage(WebKitUserContentManager*, JSCValue* value, gpointer data) {
    auto* bare = static_cast<Bare*>(data);
    const quorla::glib::GUniquePtr<char> text(jsc_value_to_string(value));
    if (text && bare->lastMessage != text.get()) {
        bare->lastMessage = text.get();
        announce(bare->lastMessage);
    }
}

void openWindow(GtkApplication* application, Bare& bare) {
    const auto content = quorla::glib::GObjectRef<WebKitUserContentManager>::adopt(
        webkit_user_content_manager_new());
    webkit_user_content_manager_register_script_message_handler(content.get(), kHandlerName,
                                                                nullptr);
    g_signal_connect(content.get(), "script-message-received::bench", G_CALLBACK(onMessage), &bare);

    const auto settings = quorla::glib::GObjectRef<WebKitSettings>::adopt(webkit_settings_new());
    if (bare.options.cpuDrawing) {
        webkit_settings_set_hardware_acceleration_policy(settings.get(),
                                                         WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    }
    GObject* view = nullptr;
    if (bare.options.sharedProcess && bare.firstView != nullptr) {
        view =
            G_OBJECT(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", bare.firstView, "settings",
                                  settings.get(), "user-content-manager", content.get(), nullptr));
    } else {
        view = G_OBJECT(g_object_new(WEBKIT_TYPE_WEB_VIEW, "settings", settings.get(),
                                     "user-content-manager", content.get(), nullptr));
    }
    if (bare.firstView == nullptr) {
        bare.firstView = WEBKIT_WEB_VIEW(view);
        g_object_add_weak_pointer(view, reinterpret_cast<gpointer*>(&bare.firstView));
    }

    GtkWidget* window = gtk_application_window_new(application);
    gtk_window_set_default_size(GTK_WINDOW(window), 1440, 900);
    gtk_window_set_child(GTK_WINDOW(window), GTK_WIDGET(view));
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), bare.options.url.c_str());
    gtk_window_present(GTK_WINDOW(window));
}

void onNewWindow(GSimpleAction*, GVariant*, gpointer data) {
    auto* bare = static_cast<Bare*>(data);
    openWindow(GTK_APPLICATION(g_application_get_default()), *bare);
}

void onActivate(GApplication* application, gpointer data) {
    openWindow(GTK_APPLICATION(application), *static_cast<Bare*>(data));
}

}  // namespace

int main(int argc, char** argv) {
    Bare bare;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--shared-process") == 0) {
            bare.options.sharedProcess = true;
        } else if (std::strcmp(argv[i], "--cpu-drawing") == 0) {
            bare.options.cpuDrawing = true;
            g_setenv("GSK_RENDERER", "cairo", TRUE);
        } else if (argv[i][0] != '-' && bare.options.url.empty()) {
            bare.options.url = argv[i];
        } else {
            g_printerr("Usage: quorla-bench-bare [--shared-process] [--cpu-drawing] URL\n");
            return 2;
        }
    }
    if (bare.options.url.empty()) {
        g_printerr("Usage: quorla-bench-bare [--shared-process] [--cpu-drawing] URL\n");
        return 2;
    }

    const auto application = quorla::glib::GObjectRef<GtkApplication>::adopt(
        gtk_application_new(kApplicationId, G_APPLICATION_DEFAULT_FLAGS));
    const GActionEntry actions[] = {{"new-window", onNewWindow, nullptr, nullptr, nullptr, {}}};
    g_action_map_add_action_entries(G_ACTION_MAP(application.get()), actions, G_N_ELEMENTS(actions),
                                    &bare);
    g_signal_connect(application.get(), "activate", G_CALLBACK(onActivate), &bare);
    // The URL is ours, not GApplication's.
    char* plainArgv[] = {argv[0], nullptr};
    return g_application_run(G_APPLICATION(application.get()), 1, plainArgv);
}
