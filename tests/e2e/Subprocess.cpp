/*
 * Starts a child process through GIO and learns of its exit from an asynchronous wait that the
 * main loop completes. The constructor begins that wait with a pointer to the object itself,
 * onExited stores the result, and wait() holds until exited_ is set or the time is up. The
 * destructor ends a child that still runs, then cancels the wait.
 */
#include "Subprocess.h"

#include <stdexcept>

#include "MainLoop.h"
#include "glib/GOutPtr.h"
#include "glib/GUniquePtr.h"

namespace quorla::e2e {

Subprocess::Subprocess(const std::vector<std::string>& argv,
                       const std::map<std::string, std::string>& environment)
    : cancellable_(glib::GObjectRef<GCancellable>::adopt(g_cancellable_new())) {
    const auto launcher = glib::GObjectRef<GSubprocessLauncher>::adopt(
        g_subprocess_launcher_new(G_SUBPROCESS_FLAGS_NONE));
    for (const auto& [name, value] : environment) {
        g_subprocess_launcher_setenv(launcher.get(), name.c_str(), value.c_str(), TRUE);
    }
    std::vector<const char*> arguments;
    for (const auto& argument : argv) {
        arguments.push_back(argument.c_str());
    }
    // The launcher reads the arguments up to a null pointer; the strings themselves stay in argv.
    arguments.push_back(nullptr);
    glib::GUniquePtr<GError> error;
    process_ = glib::GObjectRef<GSubprocess>::adopt(
        g_subprocess_launcher_spawnv(launcher.get(), arguments.data(), glib::GOutPtr(error)));
    if (!process_) {
        throw std::runtime_error("cannot start " + argv.front() + ": " + error->message);
    }
    g_subprocess_wait_async(process_.get(), cancellable_.get(), onExited, this);
}

Subprocess::~Subprocess() {
    if (!exited_) {
        terminate();
        wait(10000);
    }
    // The callback of a pending wait can still run after this object is gone. Cancelling makes its
    // finish call fail, so onExited returns before it uses self.
    g_cancellable_cancel(cancellable_.get());
}

void Subprocess::onExited(GObject* source, GAsyncResult* result, gpointer self) {
    if (!g_subprocess_wait_finish(G_SUBPROCESS(source), result, nullptr)) {
        return;  // cancelled: the object is going away
    }
    auto* process = static_cast<Subprocess*>(self);
    process->exited_ = true;
    // A child ended by a signal gets 128 plus the signal's number: SIGTERM, 15, gives 143.
    process->status_ = g_subprocess_get_if_exited(process->process_.get())
                           ? g_subprocess_get_exit_status(process->process_.get())
                           : 128 + g_subprocess_get_term_sig(process->process_.get());
}

std::optional<int> Subprocess::wait(int timeoutMs) {
    if (!waitUntil([this] { return exited_; }, timeoutMs)) {
        return std::nullopt;
    }
    return status_;
}

void Subprocess::terminate() {
    if (!exited_) {
        g_subprocess_send_signal(process_.get(), SIGTERM);
    }
}

}  // namespace quorla::e2e
