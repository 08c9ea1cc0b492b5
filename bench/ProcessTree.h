#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace quorla::bench {

// The processes a contender consists of, read from /proc: the one it was started as and every
// descendant (web, network, GPU and helper processes). The desktop's shared services started
// by D-Bus activation descend from the bus, not from the contender, so they are left out.
class ProcessTree {
public:
    static std::vector<pid_t> of(pid_t root);

    // Whether the process exists and has not ended.
    static bool running(pid_t pid);

    // Total proportional set size in KiB (from /proc/PID/smaps_rollup), so pages shared
    // between the contender's own processes are counted once in all.
    static long long pssKiB(const std::vector<pid_t>& processes);

    // Processor time the processes have used so far, user and system, in milliseconds.
    static double cpuMilliseconds(const std::vector<pid_t>& processes);

    // One line per process: its id, command name and PSS, to see where the memory goes.
    static std::string describe(const std::vector<pid_t>& processes);
};

}  // namespace quorla::bench
