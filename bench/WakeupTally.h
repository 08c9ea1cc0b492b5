#pragma once

#include <sys/types.h>

#include <map>
#include <vector>

namespace quorla::bench {

// How often a set of processes' threads went to sleep (voluntary context switches: each one
// is woken again later) between the first sample and the last. Threads come and go while a
// program idles, worker pools retire theirs, so a plain before-and-after sum loses the
// switches of every thread that ended and can even go negative. Each thread is followed on
// its own instead: one first seen after the start began at zero, one that ended keeps what
// it had at its last sample. Sample often enough that few threads live and die in between.
class WakeupTally {
public:
    void sample(const std::vector<pid_t>& processes);
    long long total() const;

private:
    struct Thread {
        long long first = 0;
        long long last = 0;
    };
    std::map<pid_t, Thread> threads_;
    bool started_ = false;
};

}  // namespace quorla::bench
