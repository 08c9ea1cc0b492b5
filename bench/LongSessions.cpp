/*
 * Runs up to three endurance sessions against one application and reports memory samples and
 * timings. Each session builds its own private desktop, but they share one fixture site, whose
 * load beacons are appended to a common list while the main context runs. The sessions tell
 * progress by the length of that list, so they note it before an action and wait for it to grow.
 * Memory samples and raw figures pile up across sessions and are printed and written once at the
 * end.
 */
#include "bench/LongSessions.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <tuple>

#include "bench/ApplicationActions.h"
#include "bench/BenchResults.h"
#include "bench/MainContext.h"
#include "bench/PrivateDesktop.h"
#include "bench/ProcessTree.h"
#include "glib/GUniquePtr.h"

namespace quorla::bench {
namespace {

using namespace std::chrono_literals;

// The alias set for this path decides what the application's start page shows; sessions repoint it
// as they need.
constexpr const char* kStartPage = "/books";
// Waited out before memory is read, so that work still running after a load or a close weighs less
// on the sample.
constexpr auto kSettle = 2s;
// Between two kills, so each starts from a settled application.
constexpr auto kBetweenKills = 1s;
// Generous: on a machine shared with other work one step can take tens of seconds.
constexpr auto kLoadLimit = 180s;
// How long a window may stay listed after its close action before the session fails.
constexpr auto kCloseLimit = 60s;
// The kernel keeps 15 characters of a command name.
constexpr std::string_view kPageProcess = "WebKitWebProces";
// The pages of the three windows whose process is killed: each must come back on its own.
const std::vector<std::string> kCrashPages = {"/books", "/books/abc", "/books/xyz"};

// Ties a key of figures_ to its table label. The key must match the string the sessions push
// under; a figure without an entry in kFigures reaches the JSON but not the table.
struct Labelled {
    const char* key;
    const char* label;
};

// The figures besides memory, in the order the table shows them.
constexpr Labelled kFigures[] = {
    {"cycle_ms", "Window opened and closed, action to gone (ms)"},
    {"navigation_ms", "Navigation in one window, load to next load (ms)"},
    {"recovery_ms", "Kill of the page process to every window loaded again (ms)"},
    {"windows_back", "Windows back on their page after a kill"},
    {"page_processes", "Page processes killed each time"},
};

// The monotonic clock counts microseconds: a start 2,500,000 ticks ago gives 2500 ms.
double millisecondsSince(gint64 from) {
    return static_cast<double>(g_get_monotonic_time() - from) / 1000.0;
}

std::string formatted(double value, const char* format = "%.1f") {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Picks the page processes out of the tree below root by their kernel command name. A process that
// ends before its comm file is read yields an empty name and drops out. The list holds for the
// moment only, since pages may get a new process later.
std::vector<pid_t> pageProcesses(pid_t root) {
    std::vector<pid_t> found;
    for (const pid_t pid : ProcessTree::of(root)) {
        std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
        std::string name;
        std::getline(comm, name);
        if (name == kPageProcess && ProcessTree::running(pid)) {
            found.push_back(pid);
        }
    }
    return found;
}

// The page a load beacon came from: its "path" query item, decoded.
std::string beaconPath(const std::string& query) {
    // The item must come first in the query; otherwise the load is still recorded and counted, but
    // with an empty path.
    if (!query.starts_with("path=")) {
        return {};
    }
    const glib::GUniquePtr<char> path(g_uri_unescape_string(query.c_str() + 5, nullptr));
    // Unescaping gives null on a malformed escape, which becomes an empty path.
    // "path=%2Fbooks%2Fabc" gives "/books/abc".
    return path ? path.get() : "";
}

}  // namespace

LongSessions::LongSessions(Settings settings, Contender application)
    : settings_(settings), application_(std::move(application)) {
    // The handler holds this, so the object must stay where it was built for as long as the site
    // serves requests. It runs from the main context, so loads_ grows while waitUntil() or
    // settle() is waiting.
    site_.onRequest = [this](const fixture::RecordedRequest& request) {
        if (request.path == "/beacon/loaded") {
            // The time is that of the beacon's arrival here, which is what the navigation figures
            // are computed from.
            loads_.push_back({g_get_monotonic_time(), beaconPath(request.query)});
        }
    };
}

// Runs the sessions in a fixed order, skipping those with a count of 0. An exception ends only its
// own session: the next one starts with a fresh desktop, and the result becomes 1.
int LongSessions::run(const std::string& jsonPath) {
    int failures = 0;
    for (const auto& [name, count, session] :
         {std::tuple{"windows opened and closed", settings_.cycles, &LongSessions::windowCycles},
          std::tuple{"navigations", settings_.navigations, &LongSessions::navigations},
          std::tuple{"page process killed", settings_.kills, &LongSessions::killedPageProcess}}) {
        if (count == 0) {
            continue;
        }
        std::cerr << name << "\n";
        try {
            (this->*session)();
        } catch (const std::exception& error) {
            std::cerr << name << ": " << error.what() << "\n";
            ++failures;
        }
    }
    // Printed after failures too, so what was measured before a session broke off is still
    // reported.
    std::cout << table();
    std::ofstream(jsonPath) << json();
    std::cerr << "raw figures: " << jsonPath << "\n";
    if (failures > 0) {
        std::cerr << failures << " session(s) failed\n";
        return 1;
    }
    return 0;
}

// Common start of a session: one window on the bench page, loaded and settled. Returns the pid
// that the memory samples take as the root of the tree.
pid_t LongSessions::startOnBenchPage(PrivateDesktop& desktop) {
    // Set again for each session because navigations() leaves the alias pointing at its walk. Both
    // this and the clearing must precede the launch, so the first load counted belongs to this
    // session.
    site_.pathAliases[kStartPage] = "/bench/page";
    loads_.clear();
    const pid_t root = desktop.start(application_.command(site_.url(), desktop.home().string()));
    awaitLoads(1);
    settle(kSettle);
    return root;
}

// The count is the total since startOnBenchPage() cleared the list, not a number of further loads.
// Throws when the limit passes, which ends the session.
void LongSessions::awaitLoads(std::size_t count) {
    if (!waitUntil([&] { return loads_.size() >= count; }, kLoadLimit)) {
        throw std::runtime_error("page " + std::to_string(count) + " never loaded");
    }
}

// Records three sums for the same moment: the root process alone, its page processes, and the
// whole tree including both. Page processes are looked up afresh because they change after a kill.
// KiB are divided by 1024, so 204800 becomes 200 MiB.
void LongSessions::sample(const std::string& when, int windows, pid_t root) {
    const auto tree = ProcessTree::of(root);
    samples_.push_back({when, windows, static_cast<double>(ProcessTree::pssKiB({root})) / 1024,
                        static_cast<double>(ProcessTree::pssKiB(pageProcesses(root))) / 1024,
                        static_cast<double>(ProcessTree::pssKiB(tree)) / 1024});
    std::cerr << "  " << when << ": UI " << formatted(samples_.back().uiMiB) << " MiB, pages "
              << formatted(samples_.back().pageMiB) << " MiB, tree "
              << formatted(samples_.back().treeMiB) << " MiB\n";
}

// Opens and closes one extra window per cycle beside the first, sampling memory at the start and
// at intervals, so that growth shows against an unchanged number of windows.
void LongSessions::windowCycles() {
    PrivateDesktop desktop;
    const pid_t root = startOnBenchPage(desktop);
    const ApplicationActions actions(desktop.bus(), application_.applicationId);
    sample("1 window", 1, root);
    // The baseline for the cycles: a new window is one missing from this list, and a cycle is over
    // when the list reads exactly like this again.
    const std::vector<unsigned> first = actions.windows();
    // About four samples along the way: 200 cycles sample at 50, 100, 150 and 200. Below 4 cycles
    // the division gives 0, so the floor of 1 keeps the modulo below valid.
    const int every = std::max(1, settings_.cycles / 4);
    for (int cycle = 1; cycle <= settings_.cycles; ++cycle) {
        const gint64 asked = g_get_monotonic_time();
        // Noted before the action, so a beacon handled early still counts as the new window's.
        const std::size_t loaded = loads_.size();
        actions.activate("new-window");
        awaitLoads(loaded + 1);
        std::vector<unsigned> open = actions.windows();
        std::erase_if(open, [&](unsigned id) {
            return std::find(first.begin(), first.end(), id) != first.end();
        });
        // Closing needs one clear target. None or several new windows mean the cycle cannot be
        // attributed, so the session stops.
        if (open.size() != 1) {
            throw std::runtime_error("cannot tell the new window among " +
                                     std::to_string(open.size()));
        }
        actions.activateInWindow(open.front(), "close");
        std::vector<unsigned> left;
        if (!waitUntil(
                [&] {
                    // Kept outside the lambda so that the error below can list the windows still
                    // open at the last look.
                    left = actions.windows();
                    return left == first;
                },
                kCloseLimit)) {
            std::string ids;
            for (const unsigned id : left) {
                ids += " " + std::to_string(id);
            }
            throw std::runtime_error("after " + std::to_string(cycle - 1) + " cycles, window " +
                                     std::to_string(open.front()) +
                                     " was asked to close; still open:" + ids);
        }
        // Covers the opening, the page load and the closing. The settling and sampling below come
        // after it and stay out of the figure.
        figures_["cycle_ms"].push_back(millisecondsSince(asked));
        // The last cycle is sampled even when it is no multiple: with 201 cycles the interval is
        // 50, and 201 gets its own sample.
        if (cycle % every == 0 || cycle == settings_.cycles) {
            settle(kSettle);
            sample("1 window, after " + std::to_string(cycle) + " more opened and closed", 1, root);
        }
    }
}

// Measures a chain of page loads in a single window. One Home action starts the walk; from there
// on this method only waits for beacons and takes the time between neighbours.
void LongSessions::navigations() {
    PrivateDesktop desktop;
    const pid_t root = startOnBenchPage(desktop);
    const ApplicationActions actions(desktop.bus(), application_.applicationId);
    sample("1 window, before the navigations", 1, root);
    const std::vector<unsigned> windows = actions.windows();
    if (windows.size() != 1) {
        throw std::runtime_error("expected one window, found " + std::to_string(windows.size()));
    }
    // The window's Home goes to the start page, which now begins the walk.
    site_.pathAliases[kStartPage] =
        "/books/bench-walk?left=" + std::to_string(settings_.navigations);
    // The bench page's load is already in the list, so the walk's own loads start at this index.
    const std::size_t before = loads_.size();
    actions.activateInWindow(windows.front(), "home");
    // One round more than there are navigations, since the walk's first page must load before any
    // interval exists. With 500 navigations it awaits 501 loads and records 500 figures.
    for (int step = 0; step <= settings_.navigations; ++step) {
        awaitLoads(before + static_cast<std::size_t>(step) + 1);
        if (step > 0) {
            // With one load before the walk, step 1 takes loads_[2] minus loads_[1]. The time
            // spent on the Home action is thus left out.
            const std::size_t index = before + static_cast<std::size_t>(step);
            figures_["navigation_ms"].push_back(
                static_cast<double>(loads_[index].time - loads_[index - 1].time) / 1000.0);
        }
    }
    settle(kSettle);
    sample("1 window, after " + std::to_string(settings_.navigations) + " navigations", 1, root);
}

// Opens a window on each crash page, then repeatedly kills all page processes and waits for those
// pages to report a load again without any prompting from here.
void LongSessions::killedPageProcess() {
    PrivateDesktop desktop;
    const pid_t root = startOnBenchPage(desktop);
    // The other two windows come from links of the application's own scheme, handed to it by
    // a second launch, as the desktop would.
    for (std::size_t page = 1; page < kCrashPages.size(); ++page) {
        std::vector<std::string> command =
            application_.command(site_.url(), desktop.home().string());
        command.push_back("quorla:/" + kCrashPages[page]);
        desktop.start(command);
        awaitLoads(page + 1);
    }
    const int windows = static_cast<int>(kCrashPages.size());
    settle(kSettle);
    sample(std::to_string(windows) + " windows", windows, root);
    for (int round = 1; round <= settings_.kills; ++round) {
        // Looked up in each round, as the processes killed in the round before have been replaced
        // by new ones.
        const std::vector<pid_t> pages = pageProcesses(root);
        if (pages.empty()) {
            throw std::runtime_error("no page process to kill");
        }
        figures_["page_processes"].push_back(static_cast<double>(pages.size()));
        // Count and time are both taken before the first signal, so recovery includes the killing
        // itself and older loads cannot pass for recovered pages.
        const std::size_t before = loads_.size();
        const gint64 killed = g_get_monotonic_time();
        for (const pid_t pid : pages) {
            ::kill(pid, SIGKILL);
        }
        // Holds paths, not loads: a page that loads twice counts once and cannot stand in for one
        // still missing.
        std::set<std::string> back;
        const auto allBack = [&] {
            // Rescans from the kill on at each poll; inserting a path again changes nothing.
            for (std::size_t i = before; i < loads_.size(); ++i) {
                back.insert(loads_[i].path);
            }
            return std::all_of(kCrashPages.begin(), kCrashPages.end(),
                               [&](const std::string& page) { return back.contains(page); });
        };
        const bool recovered = waitUntil(allBack, kLoadLimit);
        if (recovered) {
            figures_["recovery_ms"].push_back(millisecondsSince(killed));
        }
        // Recorded before the failure is thrown, so a round where two of three pages return leaves
        // a 2 here and no recovery time.
        figures_["windows_back"].push_back(static_cast<double>(
            std::count_if(kCrashPages.begin(), kCrashPages.end(),
                          [&](const std::string& page) { return back.contains(page); })));
        if (!recovered) {
            throw std::runtime_error("kill " + std::to_string(round) + ": only " +
                                     std::to_string(back.size()) + " windows came back");
        }
        settle(kBetweenKills);
    }
    settle(kSettle);
    sample(std::to_string(windows) + " windows, after " + std::to_string(settings_.kills) +
               " kills of the page process",
           windows, root);
}

// Builds two Markdown tables: the memory samples in the order taken, then the timings reduced to
// min, median and max in the order of kFigures.
std::string LongSessions::table() const {
    std::string out =
        "| Memory | Windows | UI process (MiB) | Page processes (MiB) | Whole tree (MiB) |\n";
    out += "|---|---:|---:|---:|---:|\n";
    for (const Sample& sample : samples_) {
        out += "| " + sample.when + " | " + std::to_string(sample.windows) + " | " +
               formatted(sample.uiMiB) + " | " + formatted(sample.pageMiB) + " | " +
               formatted(sample.treeMiB) + " |\n";
    }
    out += "\n| Figure | n | min | median | max |\n|---|---:|---:|---:|---:|\n";
    for (const Labelled& figure : kFigures) {
        const auto found = figures_.find(figure.key);
        // A session that was skipped or failed early leaves no values, and taking the minimum of
        // an empty list would not be valid.
        if (found == figures_.end() || found->second.empty()) {
            continue;
        }
        const auto [low, high] = std::minmax_element(found->second.begin(), found->second.end());
        out += std::string("| ") + figure.label + " | " + std::to_string(found->second.size()) +
               " | " + formatted(*low) + " | " + formatted(BenchResults::median(found->second)) +
               " | " + formatted(*high) + " |\n";
    }
    return out;
}

// Writes the samples and the raw figures under their keys, next to the settings that produced
// them.
std::string LongSessions::json() const {
    nlohmann::json document;
    document["settings"] = {{"cycles", settings_.cycles},
                            {"navigations", settings_.navigations},
                            {"kills", settings_.kills},
                            {"cpus", std::max(1L, sysconf(_SC_NPROCESSORS_ONLN))},
                            {"page", "/bench/page"}};
    nlohmann::json memory = nlohmann::json::array();
    for (const Sample& sample : samples_) {
        memory.push_back({{"when", sample.when},
                          {"windows", sample.windows},
                          {"ui_mib", sample.uiMiB},
                          {"page_mib", sample.pageMiB},
                          {"tree_mib", sample.treeMiB}});
    }
    document["memory"] = memory;
    document["figures"] = figures_;
    return document.dump(2) + "\n";
}

}  // namespace quorla::bench
