/*
 * Builds an isolated desktop in stages and takes it down in reverse. Each stage of set-up adds to
 * one environment list: first the temporary home's directories, then the display number Xvfb
 * announces, then the address dbus-daemon announces. The finished list is what programs started
 * later receive, and they are remembered until they are stopped. Waiting for processes to end runs
 * the default main context, so callbacks of the benchmark may be dispatched during a stop.
 */
#include "bench/PrivateDesktop.h"

#include <glib-unix.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <set>
#include <stdexcept>

#include "bench/MainContext.h"
#include "bench/ProcessTree.h"
#include "glib/GOutPtr.h"
#include "glib/GUniquePtr.h"

namespace quorla::bench {
namespace {

using namespace std::chrono_literals;

// The descriptor's number inside the child, the first after the standard streams; both server
// command lines name it.
constexpr int kAnnounceFd = 3;

// Reads the one line a server writes to announce itself (its display number, its bus
// address), waiting at most limit.
std::string readAnnouncement(int fd, std::chrono::milliseconds limit) {
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // One read may bring only part of the line, so reading goes on until the newline, and each
    // poll gets only the time still left.
    while (line.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left <= 0ms) {
            break;
        }
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            break;
        }
        char buffer[256];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        // Zero means the write end was closed, as when the server exits early, so there is no
        // point in waiting out the limit.
        if (got <= 0) {
            break;
        }
        line.append(buffer, static_cast<std::size_t>(got));
    }
    // Only a complete line counts: "99\n" gives "99", while "99" cut off before its newline gives
    // an empty string, which callers take as a failed start.
    const std::size_t end = line.find('\n');
    return end == std::string::npos ? std::string() : line.substr(0, end);
}

std::vector<std::string> withVariable(std::vector<std::string> env, const std::string& name,
                                      const std::string& value) {
    // The "=" is part of the prefix, so that setting HOME does not remove a variable such as
    // HOMEPAGE.
    std::erase_if(env, [&](const std::string& entry) { return entry.starts_with(name + "="); });
    env.push_back(name + "=" + value);
    return env;
}

// GLib gives no identifier once it has seen the process exit; that case becomes 0.
pid_t pidOf(GSubprocess* process) {
    const char* id = g_subprocess_get_identifier(process);
    return id != nullptr ? static_cast<pid_t>(std::atoi(id)) : 0;
}

void endTree(const std::vector<pid_t>& processes) {
    for (const pid_t pid : processes) {
        kill(pid, SIGTERM);
    }
    // Returns as soon as all have ended, at once for an empty list. A zombie counts as ended, so a
    // process not yet reaped does not use up the five seconds.
    const bool ended = waitUntil(
        [&] {
            for (const pid_t pid : processes) {
                if (ProcessTree::running(pid)) {
                    return false;
                }
            }
            return true;
        },
        5s);
    if (!ended) {
        for (const pid_t pid : processes) {
            kill(pid, SIGKILL);
        }
    }
}

}  // namespace

PrivateDesktop::PrivateDesktop() {
    try {
        setUp();
    } catch (...) {
        // The destructor does not run when a constructor throws, so whatever set-up had finished
        // must be undone here.
        tearDown();
        throw;
    }
}

void PrivateDesktop::setUp() {
    glib::GUniquePtr<GError> error;
    const glib::GUniquePtr<char> home(g_dir_make_tmp("quorla-bench-XXXXXX", glib::GOutPtr(error)));
    if (!home) {
        throw std::runtime_error(std::string("cannot make a temporary home: ") + error->message);
    }
    // Stored before the later stages can fail, so that tearDown() finds the directory to remove.
    home_ = home.get();
    std::vector<std::string> env;
    const glib::GUniquePtr<char*> variables(g_get_environ());
    for (char** entry = variables.get(); *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        // Nothing of the desktop this runs in may leak into the private one.
        if (!variable.starts_with("WAYLAND_DISPLAY=") && !variable.starts_with("DISPLAY=") &&
            !variable.starts_with("DBUS_SESSION_BUS_ADDRESS=") && !variable.starts_with("XDG_")) {
            env.push_back(variable);
        }
    }
    for (const char* directory : {"config", "data", "cache", "state", "runtime"}) {
        std::filesystem::create_directories(home_ / directory);
    }
    // The XDG runtime directory must be accessible to its owner alone; this replaces whatever mode
    // the umask left.
    std::filesystem::permissions(home_ / "runtime", std::filesystem::perms::owner_all);
    env = withVariable(env, "HOME", home_.string());
    env = withVariable(env, "XDG_CONFIG_HOME", (home_ / "config").string());
    env = withVariable(env, "XDG_DATA_HOME", (home_ / "data").string());
    env = withVariable(env, "XDG_CACHE_HOME", (home_ / "cache").string());
    env = withVariable(env, "XDG_STATE_HOME", (home_ / "state").string());
    env = withVariable(env, "XDG_RUNTIME_DIR", (home_ / "runtime").string());
    env = withVariable(env, "GDK_BACKEND", "x11");

    int pipe[2];
    if (!g_unix_open_pipe(pipe, FD_CLOEXEC, nullptr)) {
        throw std::runtime_error("cannot make a pipe");
    }
    // With -displayfd the server picks a free display number itself and writes it to the pipe, so
    // runs side by side do not collide. spawn() takes over pipe[1]; only the read end is closed
    // here.
    xServer_ = spawn({"Xvfb", "-displayfd", std::to_string(kAnnounceFd), "-screen", "0",
                      "1920x1080x24", "-nolisten", "tcp"},
                     env, pipe[1], home_ / "xvfb.log");
    const std::string display = readAnnouncement(pipe[0], 10s);
    close(pipe[0]);
    if (display.empty()) {
        throw std::runtime_error("Xvfb did not start");
    }
    env = withVariable(env, "DISPLAY", ":" + display);

    if (!g_unix_open_pipe(pipe, FD_CLOEXEC, nullptr)) {
        throw std::runtime_error("cannot make a pipe");
    }
    // Started after DISPLAY is set, because services the bus activates inherit the daemon's
    // environment. With --nofork the daemon remains the direct child, whose process id tearDown()
    // uses.
    busDaemon_ =
        spawn({"dbus-daemon", "--config-file=" + privateBusConfig(env).string(), "--nofork",
               "--nopidfile", "--print-address=" + std::to_string(kAnnounceFd)},
              env, pipe[1], home_ / "dbus.log");
    const std::string address = readAnnouncement(pipe[0], 10s);
    close(pipe[0]);
    if (address.empty()) {
        throw std::runtime_error("dbus-daemon did not start");
    }
    environment_ = withVariable(env, "DBUS_SESSION_BUS_ADDRESS", address);
    // Connects by explicit address, since the benchmark's own environment still describes the
    // desktop it runs in.
    bus_ = glib::GObjectRef<GDBusConnection>::adopt(g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr));
    if (!bus_) {
        throw std::runtime_error("cannot connect to the private bus");
    }
}

// The end-to-end tests' bus: the desktop's services but the keyring, whose first use would
// have the desktop ask to create one, a prompt nobody answers here. The studio then keeps its
// cookies in its private file, as it did before it sealed them.
std::filesystem::path PrivateDesktop::privateBusConfig(const std::vector<std::string>& env) {
    const std::filesystem::path directory = home_ / "bus";
    const auto config =
        spawn({QUORLA_PRIVATE_BUS_CONFIG, directory.string()}, env, -1, home_ / "bus-config.log");
    glib::GUniquePtr<GError> error;
    // Waits for the generator to finish, so the configuration exists before the daemon reads it; a
    // non-zero exit status is an error too.
    if (!g_subprocess_wait_check(config.get(), nullptr, glib::GOutPtr(error))) {
        throw std::runtime_error(std::string("cannot configure the private bus: ") +
                                 error->message);
    }
    return directory / "bus.conf";
}

PrivateDesktop::~PrivateDesktop() {
    tearDown();
}

// Also runs after a partial set-up, so each member is checked before use. Programs go first, while
// their display and bus still exist, and the benchmark's connection closes before its daemon ends.
void PrivateDesktop::tearDown() {
    stopStarted();
    if (bus_) {
        g_dbus_connection_close_sync(bus_.get(), nullptr, nullptr);
        bus_.reset();
    }
    for (glib::GObjectRef<GSubprocess>* server : {&busDaemon_, &xServer_}) {
        if (*server) {
            endTree({pidOf(server->get())});
            server->reset();
        }
    }
    // The variable's presence is enough to keep the home, whatever its value. Removal errors are
    // dropped, because this runs in the destructor and while a set-up exception is being handled.
    if (!home_.empty() && std::getenv("QUORLA_BENCH_KEEP") == nullptr) {
        std::error_code ignored;
        std::filesystem::remove_all(home_, ignored);
    }
}

glib::GObjectRef<GSubprocess> PrivateDesktop::spawn(const std::vector<std::string>& argv,
                                                    const std::vector<std::string>& env,
                                                    int announceFd,
                                                    const std::filesystem::path& log) {
    const auto launcher = glib::GObjectRef<GSubprocessLauncher>::adopt(
        g_subprocess_launcher_new(G_SUBPROCESS_FLAGS_STDIN_INHERIT));
    // These pointers borrow from env; the launcher copies the strings, so the array need only last
    // for the call.
    std::vector<const char*> envp;
    for (const auto& variable : env) {
        envp.push_back(variable.c_str());
    }
    envp.push_back(nullptr);
    g_subprocess_launcher_set_environ(launcher.get(), const_cast<char**>(envp.data()));
    g_subprocess_launcher_set_cwd(launcher.get(), home_.c_str());
    g_subprocess_launcher_set_stdout_file_path(launcher.get(), log.c_str());
    g_subprocess_launcher_set_stderr_file_path(launcher.get(), log.c_str());
    if (announceFd >= 0) {
        // The launcher owns the descriptor from here and closes it when this function returns. The
        // child then holds the only write end, which lets readAnnouncement() see end of file if it
        // dies.
        g_subprocess_launcher_take_fd(launcher.get(), announceFd, kAnnounceFd);
    }
    std::vector<const char*> args;
    for (const auto& arg : argv) {
        args.push_back(arg.c_str());
    }
    args.push_back(nullptr);
    glib::GUniquePtr<GError> error;
    auto process = glib::GObjectRef<GSubprocess>::adopt(
        g_subprocess_launcher_spawnv(launcher.get(), args.data(), glib::GOutPtr(error)));
    if (!process) {
        throw std::runtime_error("cannot start " + argv.front() + ": " + error->message);
    }
    return process;
}

pid_t PrivateDesktop::start(const std::vector<std::string>& argv) {
    const std::string name = std::filesystem::path(argv.front()).filename().string();
    // The number is the count before this program is added: "/usr/bin/app" started second logs to
    // "app-1.log".
    started_.push_back(spawn(argv, environment_, -1,
                             home_ / (name + "-" + std::to_string(started_.size()) + ".log")));
    return pidOf(started_.back().get());
}

void PrivateDesktop::stopStarted() {
    std::vector<pid_t> processes;
    std::set<pid_t> seen;
    for (const auto& process : started_) {
        const pid_t pid = pidOf(process.get());
        if (pid > 0 && ProcessTree::running(pid)) {
            // All trees are collected before anything is signalled: once a parent ends, its
            // children get another parent and can no longer be found from the root.
            for (const pid_t member : ProcessTree::of(pid)) {
                // A started program may itself descend from another one, so its processes could
                // turn up twice.
                if (seen.insert(member).second) {
                    processes.push_back(member);
                }
            }
        }
    }
    endTree(processes);
    started_.clear();
}

}  // namespace quorla::bench
