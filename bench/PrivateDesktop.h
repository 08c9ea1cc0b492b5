#pragma once

#include <gio/gio.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "glib/GObjectRef.h"

namespace quorla::bench {

// A desktop session of its own for one contender: an X server (Xvfb), a D-Bus session bus and
// a fresh temporary home with its own XDG directories, so no contender profits from another's
// caches, profile or running services.
class PrivateDesktop {
public:
    // Throws std::runtime_error when the X server or the bus does not come up within seconds.
    PrivateDesktop();
    // Stops what was started in it, then the bus and the X server, and removes the home.
    ~PrivateDesktop();
    PrivateDesktop(const PrivateDesktop&) = delete;
    PrivateDesktop& operator=(const PrivateDesktop&) = delete;

    // Starts a program in this desktop; its output goes to a log file in the home, kept when
    // QUORLA_BENCH_KEEP is set. Returns its process id. Throws std::runtime_error.
    pid_t start(const std::vector<std::string>& argv);

    // A connection to the session bus, for the benchmark's own calls and signals.
    GDBusConnection* bus() const { return bus_.get(); }
    const std::filesystem::path& home() const { return home_; }

    // Ends every process started here and all they started: SIGTERM, then SIGKILL for what is
    // left after a few seconds.
    void stopStarted();

private:
    void setUp();
    void tearDown();
    std::filesystem::path privateBusConfig(const std::vector<std::string>& env);
    quorla::glib::GObjectRef<GSubprocess> spawn(const std::vector<std::string>& argv,
                                                const std::vector<std::string>& env, int announceFd,
                                                const std::filesystem::path& log);

    std::filesystem::path home_;
    std::vector<std::string> environment_;
    quorla::glib::GObjectRef<GSubprocess> xServer_;
    quorla::glib::GObjectRef<GSubprocess> busDaemon_;
    quorla::glib::GObjectRef<GDBusConnection> bus_;
    std::vector<quorla::glib::GObjectRef<GSubprocess>> started_;
};

}  // namespace quorla::bench
