/*
 * Starts a keyring daemon as a child process, unlocks it through its standard input, and waits
 * until the session bus reports an owner for the Secret Service name. The outcome of that wait is
 * kept for the tests to check before they launch anything. Destruction ends the child and waits
 * for its exit, by force if a polite request is not enough.
 */
#include "KeyringDaemon.h"

#include <signal.h>

#include <memory>

#include "MainLoop.h"
#include "glib/GUniquePtr.h"

namespace quorla::e2e {

KeyringDaemon::KeyringDaemon() {
    const auto launcher = glib::GObjectRef<GSubprocessLauncher>::adopt(
        g_subprocess_launcher_new(static_cast<GSubprocessFlags>(
            G_SUBPROCESS_FLAGS_STDIN_PIPE | G_SUBPROCESS_FLAGS_STDOUT_SILENCE)));
    process_ = glib::GObjectRef<GSubprocess>::adopt(
        g_subprocess_launcher_spawn(launcher.get(), nullptr, "gnome-keyring-daemon", "--unlock",
                                    "--components=secrets", "--foreground", nullptr));
    if (!process_) {
        return;
    }
    GOutputStream* input = g_subprocess_get_stdin_pipe(process_.get());
    g_output_stream_write_all(input, "quorla-e2e", 10, nullptr, nullptr, nullptr);
    // Closing the pipe gives the daemon end of input, which marks where the password ends, as no
    // newline is written.
    g_output_stream_close(input, nullptr, nullptr);
    const auto bus = glib::GObjectRef<GDBusConnection>::adopt(
        g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
    answering_ = waitUntil([&] {
        const glib::GUniquePtr<GVariant> owned(g_dbus_connection_call_sync(
            bus.get(), "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
            "NameHasOwner", g_variant_new("(s)", "org.freedesktop.secrets"), G_VARIANT_TYPE("(b)"),
            G_DBUS_CALL_FLAGS_NONE, 1000, nullptr, nullptr));
        // A failed or timed-out call leaves this FALSE, so it counts as not owned yet and the wait
        // goes on.
        gboolean has = FALSE;
        if (owned) {
            g_variant_get(owned.get(), "(b)", &has);
        }
        return has == TRUE;
    });
}

void KeyringDaemon::pause() {
    g_subprocess_send_signal(process_.get(), SIGSTOP);
}

// Empty when the spawn failed or the process has already ended, since GIO then gives no
// identifier.
std::string KeyringDaemon::processId() const {
    const char* id = process_ ? g_subprocess_get_identifier(process_.get()) : nullptr;
    return id != nullptr ? id : "";
}

KeyringDaemon::~KeyringDaemon() {
    if (!process_) {
        return;
    }
    // A stopped process takes no signal to end until it runs again.
    g_subprocess_send_signal(process_.get(), SIGCONT);
    // Shared with the callback, which holds its own reference: it may still run after both waits
    // below have given up and this frame is gone.
    const auto ended = std::make_shared<bool>(false);
    g_subprocess_wait_async(
        process_.get(), nullptr,
        [](GObject*, GAsyncResult*, gpointer flag) {
            const std::unique_ptr<std::shared_ptr<bool>> owned(
                static_cast<std::shared_ptr<bool>*>(flag));
            **owned = true;
        },
        new std::shared_ptr<bool>(ended));
    g_subprocess_send_signal(process_.get(), SIGTERM);
    if (!waitUntil([&] { return *ended; }, 5000)) {
        g_subprocess_force_exit(process_.get());
        waitUntil([&] { return *ended; }, 5000);
    }
}

}  // namespace quorla::e2e
