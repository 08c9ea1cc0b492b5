/*
 * Starts a child through GSubprocess and learns of its end from an asynchronous wait, which sets
 * the exit state when the main loop runs its callback. With a channel, a pipe joins the two
 * processes: the child finds the write end's number in an environment variable and writes lines
 * with tell(), while the parent collects them with told(). The object hands its own address to the
 * pending wait, so destruction ends the child and cancels that wait.
 */
#include "Subprocess.h"

#include <fcntl.h>
#include <glib-unix.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "MainLoop.h"
#include "glib/GOutPtr.h"
#include "glib/GUniquePtr.h"

namespace quorla::e2e {
namespace {

// Where the child finds its channel's descriptor.
constexpr const char* channelVariable = "QUORLA_E2E_CHANNEL";
constexpr int channelDescriptor = 3;

}  // namespace

Subprocess::Subprocess(const std::vector<std::string>& argv,
                       const std::map<std::string, std::string>& environment, Channel channel)
    : cancellable_(glib::GObjectRef<GCancellable>::adopt(g_cancellable_new())) {
    const auto launcher = glib::GObjectRef<GSubprocessLauncher>::adopt(
        g_subprocess_launcher_new(G_SUBPROCESS_FLAGS_NONE));
    for (const auto& [name, value] : environment) {
        g_subprocess_launcher_setenv(launcher.get(), name.c_str(), value.c_str(), TRUE);
    }
    // This process may itself have been started with a channel; without this, a child given none
    // would inherit the variable and write to a descriptor that is not its channel.
    g_subprocess_launcher_unsetenv(launcher.get(), channelVariable);
    int ends[2];
    if (channel == Channel::open && g_unix_open_pipe(ends, FD_CLOEXEC, nullptr)) {
        // Read without waiting: what the child's own children may still hold open of the
        // channel must not keep the test waiting once the child has ended.
        g_unix_set_fd_nonblocking(ends[0], TRUE, nullptr);
        channel_ = ends[0];
        // The launcher now owns the write end and closes it when it is destroyed at the end of the
        // constructor. The parent then holds only the read end, so it can see end of file once the
        // writers are gone.
        g_subprocess_launcher_take_fd(launcher.get(), ends[1], channelDescriptor);
        g_subprocess_launcher_setenv(launcher.get(), channelVariable,
                                     std::to_string(channelDescriptor).c_str(), TRUE);
    }
    std::vector<const char*> arguments;
    for (const auto& argument : argv) {
        arguments.push_back(argument.c_str());
    }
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
    // If the child outlived the wait above, the callback still comes later, but with a cancelled
    // result, so onExited() returns before it touches the destroyed object.
    g_cancellable_cancel(cancellable_.get());
    if (channel_ >= 0) {
        close(channel_);
    }
}

std::vector<std::string> Subprocess::told() {
    char buffer[4096];
    // Stops at 0 (every write end closed) or -1 (nothing to read just now), so it takes what is
    // there and never blocks.
    for (ssize_t got = 1; channel_ >= 0 && got > 0;) {
        got = read(channel_, buffer, sizeof buffer);
        if (got > 0) {
            heard_.append(buffer, static_cast<size_t>(got));
        }
    }
    std::vector<std::string> lines;
    // Only finished lines count: with "a\nb\npar" heard, this gives "a" and "b", and "par" waits
    // for its newline. The text heard is kept, so a later call returns the earlier lines again.
    for (size_t start = 0, end = 0; (end = heard_.find('\n', start)) != std::string::npos;
         start = end + 1) {
        lines.push_back(heard_.substr(start, end - start));
    }
    return lines;
}

void Subprocess::tell(const std::string& line) {
    const char* descriptor = std::getenv(channelVariable);
    if (descriptor == nullptr) {
        return;
    }
    const int fd = std::atoi(descriptor);
    // None of this process's own children is to hold the channel open.
    fcntl(fd, F_SETFD, FD_CLOEXEC);
    const std::string told = line + "\n";
    // A write may take only part of the line, so the loop goes on from the first byte not yet
    // written.
    for (size_t written = 0; written < told.size();) {
        const ssize_t wrote = write(fd, told.data() + written, told.size() - written);
        if (wrote <= 0) {
            return;
        }
        written += static_cast<size_t>(wrote);
    }
}

void Subprocess::onExited(GObject* source, GAsyncResult* result, gpointer self) {
    if (!g_subprocess_wait_finish(G_SUBPROCESS(source), result, nullptr)) {
        return;  // cancelled: the object is going away
    }
    auto* process = static_cast<Subprocess*>(self);
    process->exited_ = true;
    // A child ended by a signal has no exit status, so it gets the shell's form: SIGTERM, 15,
    // gives 143.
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
