#include "Subprocess.h"

#include <stdexcept>

#include "MainLoop.h"

namespace quorla::e2e {

Subprocess::Subprocess(const std::vector<std::string>& argv,
                       const std::map<std::string, std::string>& environment)
    : cancellable_(g_cancellable_new()) {
    GSubprocessLauncher* launcher = g_subprocess_launcher_new(G_SUBPROCESS_FLAGS_NONE);
    for (const auto& [name, value] : environment) {
        g_subprocess_launcher_setenv(launcher, name.c_str(), value.c_str(), TRUE);
    }
    std::vector<const char*> arguments;
    for (const auto& argument : argv) {
        arguments.push_back(argument.c_str());
    }
    arguments.push_back(nullptr);
    GError* error = nullptr;
    process_ = g_subprocess_launcher_spawnv(launcher, arguments.data(), &error);
    g_object_unref(launcher);
    if (process_ == nullptr) {
        std::string message = error->message;
        g_error_free(error);
        throw std::runtime_error("cannot start " + argv.front() + ": " + message);
    }
    g_subprocess_wait_async(process_, cancellable_, onExited, this);
}

Subprocess::~Subprocess() {
    if (!exited_) {
        terminate();
        wait(10000);
    }
    g_cancellable_cancel(cancellable_);
    g_object_unref(cancellable_);
    g_object_unref(process_);
}

void Subprocess::onExited(GObject* source, GAsyncResult* result, gpointer self) {
    if (!g_subprocess_wait_finish(G_SUBPROCESS(source), result, nullptr)) {
        return;  // cancelled: the object is going away
    }
    auto* process = static_cast<Subprocess*>(self);
    process->exited_ = true;
    process->status_ = g_subprocess_get_if_exited(process->process_)
                           ? g_subprocess_get_exit_status(process->process_)
                           : 128 + g_subprocess_get_term_sig(process->process_);
}

std::optional<int> Subprocess::wait(int timeoutMs) {
    if (!waitUntil([this] { return exited_; }, timeoutMs)) {
        return std::nullopt;
    }
    return status_;
}

void Subprocess::terminate() {
    if (!exited_) {
        g_subprocess_send_signal(process_, SIGTERM);
    }
}

}  // namespace quorla::e2e
