// quorla-bench: start-up, memory, new-window and bridge figures of the application against a
// bare WebKitGTK program and, when installed, Chromium in app mode; with --long, the memory the
// application keeps over long sessions. bench/README.md says what each figure means.

#include <gio/gio.h>
#include <glib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bench/ApplicationActions.h"
#include "bench/BenchResults.h"
#include "bench/Contender.h"
#include "bench/DamagedSession.h"
#include "bench/LongSessions.h"
#include "bench/MainContext.h"
#include "bench/PrivateDesktop.h"
#include "bench/ProcessTree.h"
#include "bench/WakeupTally.h"
#include "fixture/FixtureSite.h"
#include "glib/GUniquePtr.h"

namespace {

using namespace std::chrono_literals;
using quorla::bench::ApplicationActions;
using quorla::bench::BenchResults;
using quorla::bench::Contender;
using quorla::bench::DamagedSession;
using quorla::bench::LongSessions;
using quorla::bench::PrivateDesktop;
using quorla::bench::ProcessTree;
using quorla::bench::settle;
using quorla::bench::waitUntil;
using quorla::bench::WakeupTally;

constexpr std::string_view kUsage =
    "Usage: quorla-bench [--rounds N] [--windows N] [--messages N] [--idle SECONDS] [--quick]\n"
    "                    [--variants] [--verbose] [--json FILE] [--chromium PATH|none]\n"
    "                    [--gnome-web PATH|none] [--application PATH]\n"
    "       quorla-bench --long [--cycles N] [--navigations N] [--kills N] [--quick]\n"
    "                    [--json FILE]\n"
    "Measures quorla-studio against a bare WebKitGTK program, Chromium in app mode and GNOME\n"
    "Web (each when installed), rotating their order round by round after one discarded\n"
    "warm-up each. Ratios are to the bare program under the studio's policies (a page process\n"
    "for each window; drawing on the CPU without a GPU); it also runs with the engine's\n"
    "defaults.\n"
    "--application: measures this build of quorla-studio instead of the one built beside it.\n"
    "--quick: one round, no warm-up, two windows, a walk of 3 pages, 1000 messages, 2 s idle\n"
    "  (proves the suite works).\n"
    "--idle: how long the windows are watched doing nothing, for CPU time and wakeups (60 s;\n"
    "  0 leaves it out).\n"
    "--verbose: lists each process and its memory after the windows are open.\n"
    "--variants: also measures the bare engine under the other combinations of those two\n"
    "  policies, to compare them.\n"
    "--long: instead, the memory of quorla-studio over long sessions: N windows opened and\n"
    "  closed (200), N navigations in one window (500), and its page process killed N times\n"
    "  under three windows (20); with --quick, 4, 10 and 2. 0 leaves a session out.\n";

constexpr const char* kBare = "bare WebKitGTK";
// The ratio base: the bare program under the studio's own process and rendering policies.
constexpr const char* kSamePolicies = "bare, same policies";
// Where the application opens its first window; the other contenders are pointed at it.
constexpr const char* kStartPage = "/books";
constexpr auto kSettle = 2s;
// Quiet is a second in which all of a contender's threads together wake fewer than this many
// times: an idle tree wakes a few times a second, a loading or painting one hundreds, and a
// program may pause between bursts of painting for part of a second.
constexpr auto kQuietWindow = 1s;
constexpr long long kQuietWakeups = 50;
constexpr auto kQuietLimit = 30s;
constexpr auto kWakeupSampling = 100ms;
constexpr auto kLoadLimit = 60s;
constexpr auto kBridgeLimit = 300s;

struct Options {
    int rounds = 10;
    int windows = 5;
    long messages = 100000;
    bool warmUp = true;
    bool variants = false;
    bool verbose = false;
    bool longSessions = false;
    int idleSeconds = 60;
    // Pages one window walks through after its first, for the navigation figure.
    int walk = 10;
    LongSessions::Settings sessions;
    std::string json = "bench-results.json";
    std::string chromium = "/usr/bin/chromium";
    std::string gnomeWeb = "/usr/bin/epiphany";
    std::string application = QUORLA_APP_PATH;
};

// Memory is also taken with this many windows open, between the first and the last.
constexpr int kMiddleWindows = 3;

double millisecondsBetween(gint64 from, gint64 to) {
    return static_cast<double>(to - from) / 1000.0;
}

// Watches the site for the engine-neutral signals the bench pages send.
struct Beacons {
    std::vector<gint64> loads;
    // Navigation start to load event, in ms, as each page of a walk read it from the engine.
    std::vector<double> navigations;
    std::optional<gint64> bridgeStart;
    std::optional<gint64> bridgePosted;

    void reset() {
        loads.clear();
        navigations.clear();
        bridgeStart.reset();
        bridgePosted.reset();
    }
};

class Bench {
public:
    Bench(Options options, std::vector<Contender> contenders)
        : options_(std::move(options)),
          contenders_(std::move(contenders)),
          results_(
              {{"start_ms", "Start, exec to load", "ms"},
               {"start_damaged_ms", "Start over a damaged 20 MB session file", "ms"},
               {"pss_1_mib", "Memory, 1 window", "MiB"},
               {"pss_3_mib", "Memory, " + std::to_string(kMiddleWindows) + " windows", "MiB"},
               {"pss_n_mib", "Memory, " + std::to_string(options_.windows) + " windows", "MiB"},
               {"growth_mib", "Memory per added window", "MiB"},
               {"ui_1_mib", "UI process, 1 window", "MiB"},
               {"ui_growth_mib", "UI process per added window", "MiB"},
               {"new_window_ms", "New window, action to load", "ms"},
               {"navigation_ms", "Navigation, start to load event", "ms"},
               {"quiet_ms",
                "Quiet, last load to idle (" + std::to_string(options_.windows) + " windows)",
                "ms"},
               {"idle_cpu_ms_per_min",
                "Idle, " + std::to_string(options_.windows) + " windows, CPU time", "ms/min"},
               {"idle_wakeups_per_s",
                "Idle, " + std::to_string(options_.windows) + " windows, wakeups", "1/s"},
               {"bridge_per_s", "Bridge, messages received", "1/s"},
               {"bridge_posted_per_s", "Bridge, messages posted by the page", "1/s"}},
              kSamePolicies) {
        site_.onRequest = [this](const quorla::fixture::RecordedRequest& request) {
            if (options_.verbose) {
                std::cerr << "  " << (g_get_monotonic_time() - sessionStart_) / 1000 << " ms "
                          << request.method << " " << request.path << "\n";
            }
            if (request.path == "/beacon/loaded") {
                beacons_.loads.push_back(g_get_monotonic_time());
            } else if (request.path == "/beacon/navigation" && request.query.starts_with("ms=")) {
                beacons_.navigations.push_back(std::strtod(request.query.c_str() + 3, nullptr));
            } else if (request.path == "/beacon/bridge-start") {
                beacons_.bridgeStart = g_get_monotonic_time();
            } else if (request.path == "/beacon/bridge-posted") {
                beacons_.bridgePosted = g_get_monotonic_time();
            }
        };
        for (const Contender& contender : contenders_) {
            results_.addContender(contender.name);
        }
    }

    int run() {
        if (options_.warmUp) {
            std::cerr << "warm-up\n";
            BenchResults discarded({}, kSamePolicies);
            for (const Contender& contender : contenders_) {
                measure(contender, discarded);
            }
        }
        for (int round = 0; round < options_.rounds; ++round) {
            std::cerr << "round " << round + 1 << " of " << options_.rounds << "\n";
            for (std::size_t i = 0; i < contenders_.size(); ++i) {
                measure(contenders_[(round + i) % contenders_.size()], results_);
            }
        }
        const std::string table = results_.table();
        std::cout << table;
        std::ofstream(options_.json)
            << results_.json({{"rounds", std::to_string(options_.rounds)},
                              {"windows", std::to_string(options_.windows)},
                              {"messages", std::to_string(options_.messages)},
                              {"cpus", std::to_string(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)))},
                              {"page", "/bench/page"}});
        std::cerr << "raw figures: " << options_.json << "\n";
        if (failures_ > 0) {
            std::cerr << failures_ << " measurement(s) failed\n";
            return 1;
        }
        return 0;
    }

private:
    void measure(const Contender& contender, BenchResults& results) {
        try {
            measureWindows(contender, results);
            if (contender.keepsSession) {
                measureDamagedStart(contender, results);
            }
            measureNavigations(contender, results);
            if (contender.bridge) {
                measureBridge(contender, results);
            }
        } catch (const std::exception& error) {
            std::cerr << contender.name << ": " << error.what() << "\n";
            ++failures_;
        }
    }

    void awaitLoads(std::size_t count) {
        if (!waitUntil([&] { return beacons_.loads.size() >= count; }, kLoadLimit)) {
            throw std::runtime_error("window " + std::to_string(count) + " never loaded");
        }
    }

    void openNewWindow(const Contender& contender, PrivateDesktop& desktop) {
        if (contender.applicationId.empty()) {
            desktop.start(contender.command(site_.url(), desktop.home().string()));
            return;
        }
        ApplicationActions(desktop.bus(), contender.applicationId).activate("new-window");
    }

    void measureWindows(const Contender& contender, BenchResults& results) {
        site_.pathAliases[kStartPage] = "/bench/page";
        PrivateDesktop desktop;
        beacons_.reset();
        const gint64 started = g_get_monotonic_time();
        sessionStart_ = started;
        const pid_t root = desktop.start(contender.command(site_.url(), desktop.home().string()));
        awaitLoads(1);
        results.add(contender.name, "start_ms", millisecondsBetween(started, beacons_.loads[0]));
        awaitQuiet(root);
        const double first = static_cast<double>(ProcessTree::pssKiB(ProcessTree::of(root))) / 1024;
        const double firstUi = static_cast<double>(ProcessTree::pssKiB({root})) / 1024;
        results.add(contender.name, "pss_1_mib", first);
        results.add(contender.name, "ui_1_mib", firstUi);

        for (int window = 2; window <= options_.windows; ++window) {
            const gint64 asked = g_get_monotonic_time();
            openNewWindow(contender, desktop);
            awaitLoads(static_cast<std::size_t>(window));
            // The figure is the second window; later ones go to the raw figures.
            results.add(contender.name, window == 2 ? "new_window_ms" : "later_window_ms",
                        millisecondsBetween(asked, beacons_.loads.back()));
            if (window == kMiddleWindows && window < options_.windows) {
                awaitQuiet(root);
                results.add(contender.name, "pss_3_mib",
                            static_cast<double>(ProcessTree::pssKiB(ProcessTree::of(root))) / 1024);
            }
        }
        if (const auto quiet = awaitQuiet(root)) {
            results.add(contender.name, "quiet_ms", *quiet);
        }
        const double all = static_cast<double>(ProcessTree::pssKiB(ProcessTree::of(root))) / 1024;
        const double allUi = static_cast<double>(ProcessTree::pssKiB({root})) / 1024;
        results.add(contender.name, "pss_n_mib", all);
        if (options_.verbose) {
            std::cerr << contender.name << ", " << options_.windows << " windows:\n"
                      << ProcessTree::describe(ProcessTree::of(root));
        }
        if (options_.idleSeconds > 0) {
            measureIdle(contender, root, results);
        }
        if (options_.windows > 1) {
            results.add(contender.name, "growth_mib", (all - first) / (options_.windows - 1));
            results.add(contender.name, "ui_growth_mib",
                        (allUi - firstUi) / (options_.windows - 1));
        }
    }

    // The start figure again, with a session file that cannot be used in the fresh home.
    void measureDamagedStart(const Contender& contender, BenchResults& results) {
        site_.pathAliases[kStartPage] = "/bench/page";
        PrivateDesktop desktop;
        DamagedSession::plant(desktop.home());
        beacons_.reset();
        const gint64 started = g_get_monotonic_time();
        sessionStart_ = started;
        desktop.start(contender.command(site_.url(), desktop.home().string()));
        awaitLoads(1);
        results.add(contender.name, "start_damaged_ms",
                    millisecondsBetween(started, beacons_.loads[0]));
    }

    // One window walks from page to page; the figure is the round's median of each page's
    // navigation start to load event, which the engine itself times. The first page, loaded
    // with the program's start, is left out.
    void measureNavigations(const Contender& contender, BenchResults& results) {
        site_.pathAliases[kStartPage] = "/books/bench-walk?left=" + std::to_string(options_.walk);
        PrivateDesktop desktop;
        beacons_.reset();
        desktop.start(contender.command(site_.url(), desktop.home().string()));
        const auto pages = static_cast<std::size_t>(options_.walk) + 1;
        if (!waitUntil([&] { return beacons_.navigations.size() >= pages; }, kLoadLimit)) {
            throw std::runtime_error("the walk stopped after " +
                                     std::to_string(beacons_.navigations.size()) + " pages");
        }
        std::vector<double> walked(beacons_.navigations.begin() + 1, beacons_.navigations.end());
        std::sort(walked.begin(), walked.end());
        results.add(contender.name, "navigation_ms", walked[walked.size() / 2]);
    }

    // Serves the main context until the contender's processes have gone quiet after the last
    // load: painting and the work that follows a load are over, and the engine has let go of
    // what it keeps only for a while (its backing stores, after a few seconds), so memory is
    // what a window costs while it stays open. Taken any earlier, the figures catch those
    // buffers half released and vary by tens of MiB from run to run. Returns how long it took
    // from the last load, or nothing when the processes never went quiet.
    std::optional<double> awaitQuiet(pid_t root) {
        settle(kSettle);
        const auto tree = ProcessTree::of(root);
        const gint64 limit =
            g_get_monotonic_time() +
            std::chrono::duration_cast<std::chrono::microseconds>(kQuietLimit).count();
        while (g_get_monotonic_time() < limit) {
            WakeupTally window;
            window.sample(tree);
            watch(tree, window, kQuietWindow);
            if (window.total() < kQuietWakeups) {
                // The quiet window itself is not part of the settling.
                return millisecondsBetween(beacons_.loads.back(), g_get_monotonic_time()) -
                       std::chrono::duration<double, std::milli>(kQuietWindow).count();
            }
        }
        return std::nullopt;
    }

    // With every window open and loaded and nothing happening, once quiet: what the
    // contender's processes still spend.
    void measureIdle(const Contender& contender, pid_t root, BenchResults& results) {
        const auto tree = ProcessTree::of(root);
        const double cpuBefore = ProcessTree::cpuMilliseconds(tree);
        WakeupTally wakeups;
        wakeups.sample(tree);
        const gint64 from = g_get_monotonic_time();
        watch(tree, wakeups, std::chrono::milliseconds(options_.idleSeconds * 1000L));
        const double seconds = static_cast<double>(g_get_monotonic_time() - from) / 1e6;
        results.add(contender.name, "idle_cpu_ms_per_min",
                    (ProcessTree::cpuMilliseconds(tree) - cpuBefore) * 60.0 / seconds);
        results.add(contender.name, "idle_wakeups_per_s",
                    static_cast<double>(wakeups.total()) / seconds);
    }

    // Serves the main context for the given time, sampling the threads' wakeups now and then.
    static void watch(const std::vector<pid_t>& tree, WakeupTally& tally,
                      std::chrono::milliseconds time) {
        const gint64 end = g_get_monotonic_time() + time.count() * 1000;
        for (gint64 now = g_get_monotonic_time(); now < end; now = g_get_monotonic_time()) {
            settle(std::min(kWakeupSampling, std::chrono::milliseconds((end - now) / 1000 + 1)));
            tally.sample(tree);
        }
    }

    void measureBridge(const Contender& contender, BenchResults& results) {
        site_.pathAliases[kStartPage] = "/bench/bridge?count=" + std::to_string(options_.messages);
        PrivateDesktop desktop;
        beacons_.reset();
        std::optional<gint64> finished;
        const guint subscription = g_dbus_connection_signal_subscribe(
            desktop.bus(), nullptr, "com.canonical.Unity.LauncherEntry", "Update", nullptr, nullptr,
            G_DBUS_SIGNAL_FLAGS_NONE,
            [](GDBusConnection*, const char*, const char*, const char*, const char*,
               GVariant* parameters, gpointer data) {
                GVariant* received = nullptr;
                g_variant_get(parameters, "(&s@a{sv})", nullptr, &received);
                const quorla::glib::GUniquePtr<GVariant> properties(received);
                gint64 count = 0;
                if (g_variant_lookup(properties.get(), "count", "x", &count) && count == 9) {
                    auto* done = static_cast<std::optional<gint64>*>(data);
                    if (!*done) {
                        *done = g_get_monotonic_time();
                    }
                }
            },
            &finished, nullptr);
        desktop.start(contender.command(site_.url(), desktop.home().string()));
        const bool started =
            waitUntil([&] { return beacons_.bridgeStart.has_value(); }, kLoadLimit);
        const bool done = started && waitUntil([&] { return finished.has_value(); }, kBridgeLimit);
        g_dbus_connection_signal_unsubscribe(desktop.bus(), subscription);
        site_.pathAliases[kStartPage] = "/bench/page";
        if (!done) {
            throw std::runtime_error(started ? "the last bridge message never arrived"
                                             : "the bridge page never started");
        }
        const double seconds = millisecondsBetween(*beacons_.bridgeStart, *finished) / 1000;
        results.add(contender.name, "bridge_per_s",
                    static_cast<double>(options_.messages + 1) / std::max(seconds, 1e-6));
        // The page's own posting rate, for the raw figures; its beacon may trail the last
        // message, so it is only taken when it came.
        if (waitUntil([&] { return beacons_.bridgePosted.has_value(); }, 5s)) {
            const double posting =
                millisecondsBetween(*beacons_.bridgeStart, *beacons_.bridgePosted) / 1000;
            results.add(contender.name, "bridge_posted_per_s",
                        static_cast<double>(options_.messages + 1) / std::max(posting, 1e-6));
        }
    }

    Options options_;
    std::vector<Contender> contenders_;
    quorla::fixture::FixtureSite site_;
    Beacons beacons_;
    BenchResults results_;
    int failures_ = 0;
    gint64 sessionStart_ = 0;
};

std::optional<long> number(std::string_view text) {
    char* end = nullptr;
    const std::string copy(text);
    const long value = std::strtol(copy.c_str(), &end, 10);
    if (copy.empty() || *end != '\0' || value <= 0) {
        return std::nullopt;
    }
    return value;
}

Contender application(const std::string& path) {
    return {"quorla-studio",
            [path](const std::string& site, const std::string&) {
                // The application starts on the site's start page by itself.
                return std::vector<std::string>{path, "--url", site};
            },
            QUORLA_APP_ID, true, true};
}

// How many times a long session repeats its step; 0 leaves the session out.
std::optional<int> count(std::string_view text) {
    if (text == "0") {
        return 0;
    }
    const auto value = number(text);
    return value && *value <= 1000000 ? std::optional<int>(static_cast<int>(*value)) : std::nullopt;
}

// Whether the machine has a GPU, as the application decides it: a DRM render node.
bool hasGpu() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        if (entry.path().filename().string().starts_with("renderD")) {
            return true;
        }
    }
    return false;
}

Contender bare(const std::string& name, std::vector<std::string> flags, bool bridge) {
    return {name,
            [flags](const std::string& site, const std::string&) {
                std::vector<std::string> command{QUORLA_BARE_PATH};
                command.insert(command.end(), flags.begin(), flags.end());
                command.push_back(site + kStartPage);
                return command;
            },
            "com.quorla.BenchBare", bridge};
}

std::vector<Contender> contenders(const Options& options) {
    std::vector<Contender> list;
    list.push_back(application(options.application));
    // A page process for each window, as the studio; drawing on the CPU when the studio
    // does, that is without a GPU.
    std::vector<std::string> samePolicies;
    if (!hasGpu()) {
        samePolicies.emplace_back("--cpu-drawing");
    }
    list.push_back(bare(kSamePolicies, samePolicies, true));
    if (!samePolicies.empty()) {
        list.push_back(bare(kBare, {}, true));
    }
    if (options.variants) {
        for (const auto& flags : std::vector<std::vector<std::string>>{
                 {"--shared-process"}, {"--cpu-drawing"}, {"--cpu-drawing", "--shared-process"}}) {
            if (flags == samePolicies) {
                continue;
            }
            std::string name = "bare";
            for (const auto& flag : flags) {
                name += flag == "--shared-process" ? ", shared process" : ", CPU drawing";
            }
            list.push_back(bare(name, flags, false));
        }
    }
    if (options.chromium != "none" && access(options.chromium.c_str(), X_OK) == 0) {
        const std::string chromium = options.chromium;
        list.push_back({"Chromium app",
                        [chromium](const std::string& site, const std::string& home) {
                            std::vector<std::string> command{
                                chromium, "--app=" + site + kStartPage,
                                "--user-data-dir=" + home + "/chromium", "--no-first-run",
                                "--no-default-browser-check", "--disable-background-networking",
                                "--disable-component-update", "--disable-sync", "--disable-gpu",
                                "--password-store=basic",
                                // Nothing but the local site is reachable.
                                "--host-resolver-rules=MAP * ~NOTFOUND, "
                                "EXCLUDE 127.0.0.1"};
                            if (geteuid() == 0) {
                                command.push_back("--no-sandbox");
                            }
                            return command;
                        },
                        "", false});
    } else {
        std::cerr << "Chromium not found at " << options.chromium << ": measured without it\n";
    }
    if (options.gnomeWeb != "none" && access(options.gnomeWeb.c_str(), X_OK) == 0) {
        const std::string gnomeWeb = options.gnomeWeb;
        // Its default profile, in the desktop's fresh home (a profile named on the command
        // line makes a browser that does not take later launches). Started, it opens one
        // window on the page; launched again, the running browser opens the page in a new
        // window (asked for a new window at its start, it would open two).
        list.push_back({"GNOME Web",
                        [gnomeWeb](const std::string& site, const std::string& home) {
                            std::vector<std::string> command{gnomeWeb};
                            if (std::filesystem::exists(home + "/.local/share/epiphany")) {
                                command.emplace_back("--new-window");
                            }
                            command.push_back(site + kStartPage);
                            return command;
                        },
                        "", false});
    } else {
        std::cerr << "GNOME Web not found at " << options.gnomeWeb << ": measured without it\n";
    }
    return list;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (arg == "--quick") {
            options.rounds = 1;
            options.windows = 2;
            options.messages = 1000;
            options.idleSeconds = 2;
            options.walk = 3;
            options.warmUp = false;
            options.sessions = {4, 10, 2};
        } else if (arg == "--long") {
            options.longSessions = true;
        } else if (arg == "--cycles" && hasValue && count(argv[i + 1])) {
            options.sessions.cycles = *count(argv[++i]);
        } else if (arg == "--navigations" && hasValue && count(argv[i + 1])) {
            options.sessions.navigations = *count(argv[++i]);
        } else if (arg == "--kills" && hasValue && count(argv[i + 1])) {
            options.sessions.kills = *count(argv[++i]);
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--variants") {
            options.variants = true;
        } else if (arg == "--rounds" && hasValue && number(argv[i + 1])) {
            options.rounds = static_cast<int>(*number(argv[++i]));
        } else if (arg == "--windows" && hasValue && number(argv[i + 1])) {
            options.windows = static_cast<int>(std::min(*number(argv[++i]), 20L));
        } else if (arg == "--idle" && hasValue && count(argv[i + 1])) {
            options.idleSeconds = *count(argv[++i]);
        } else if (arg == "--messages" && hasValue && number(argv[i + 1])) {
            options.messages = *number(argv[++i]);
        } else if (arg == "--json" && hasValue) {
            options.json = argv[++i];
        } else if (arg == "--chromium" && hasValue) {
            options.chromium = argv[++i];
        } else if (arg == "--gnome-web" && hasValue) {
            options.gnomeWeb = argv[++i];
        } else if (arg == "--application" && hasValue) {
            options.application = argv[++i];
        } else {
            std::cerr << "quorla-bench: bad argument '" << arg << "'\n" << kUsage;
            return 2;
        }
    }
    try {
        if (options.longSessions) {
            LongSessions sessions(options.sessions, application(options.application));
            return sessions.run(options.json);
        }
        Bench bench(options, contenders(options));
        return bench.run();
    } catch (const std::exception& error) {
        std::cerr << "quorla-bench: " << error.what() << "\n";
        return 1;
    }
}
