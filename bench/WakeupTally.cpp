/*
 * Reads the kernel's per-thread counters under /proc and keeps a first and a latest value by
 * thread id, whose differences add up to the total.
 */
#include "bench/WakeupTally.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace quorla::bench {

void WakeupTally::sample(const std::vector<pid_t>& processes) {
    for (const pid_t pid : processes) {
        // A process already gone gives an empty loop here, not an exception, and its threads keep
        // their last counts.
        std::error_code error;
        const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
        for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
            std::ifstream status(task.path() / "status");
            std::string line;
            while (std::getline(status, line)) {
                if (!line.starts_with("voluntary_ctxt_switches:")) {
                    continue;
                }
                const long long count = std::atoll(line.c_str() + line.find(':') + 1);
                const auto tid = static_cast<pid_t>(std::atoi(task.path().filename().c_str()));
                auto [thread, added] = threads_.try_emplace(tid);
                if (added) {
                    // A thread met in the first sample at 500 and later at 520 adds 20; one that
                    // first turns up later at 7 adds 7.
                    thread->second.first = started_ ? 0 : count;
                }
                thread->second.last = count;
            }
        }
    }
    started_ = true;
}

long long WakeupTally::total() const {
    long long total = 0;
    for (const auto& [tid, thread] : threads_) {
        total += thread.last - thread.first;
    }
    return total;
}

}  // namespace quorla::bench
