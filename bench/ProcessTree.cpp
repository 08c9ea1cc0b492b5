#include "bench/ProcessTree.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

namespace quorla::bench {
namespace {

struct Status {
    char state = 0;
    pid_t parent = -1;
};

// From /proc/PID/stat; the command name may hold spaces and parentheses, so the fields are
// counted from the last ")". Null when the process is gone.
std::optional<Status> statusOf(const std::filesystem::path& stat) {
    std::ifstream file(stat);
    std::string line;
    if (!std::getline(file, line)) {
        return std::nullopt;
    }
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) {
        return std::nullopt;
    }
    std::istringstream rest(line.substr(close + 1));
    Status status;
    rest >> status.state >> status.parent;
    if (!rest) {
        return std::nullopt;
    }
    return status;
}

}  // namespace

bool ProcessTree::running(pid_t pid) {
    // A zombie has ended for our purposes: it holds no memory and waits only to be reaped.
    const auto status = statusOf("/proc/" + std::to_string(pid) + "/stat");
    return status && status->state != 'Z';
}

std::vector<pid_t> ProcessTree::of(pid_t root) {
    std::multimap<pid_t, pid_t> children;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const auto status = statusOf(entry.path() / "stat");
        if (status && status->parent > 0) {
            children.emplace(status->parent, static_cast<pid_t>(std::atoi(name.c_str())));
        }
    }
    std::vector<pid_t> tree{root};
    for (std::size_t i = 0; i < tree.size(); ++i) {
        const auto [first, last] = children.equal_range(tree[i]);
        for (auto child = first; child != last; ++child) {
            tree.push_back(child->second);
        }
    }
    return tree;
}

std::string ProcessTree::describe(const std::vector<pid_t>& processes) {
    std::string lines;
    for (const pid_t pid : processes) {
        std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
        std::string name;
        std::getline(comm, name);
        lines += "  " + std::to_string(pid) + " " + name + " " +
                 std::to_string(pssKiB({pid}) / 1024) + " MiB\n";
    }
    return lines;
}

double ProcessTree::cpuMilliseconds(const std::vector<pid_t>& processes) {
    static const double ticksPerSecond = static_cast<double>(sysconf(_SC_CLK_TCK));
    double total = 0;
    for (const pid_t pid : processes) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        if (!std::getline(stat, line)) {
            continue;
        }
        // After the command name: state is field 3, utime and stime fields 14 and 15.
        std::istringstream rest(line.substr(line.rfind(')') + 1));
        std::string field;
        unsigned long long utime = 0;
        unsigned long long stime = 0;
        for (int index = 3; index <= 13 && rest >> field; ++index) {
        }
        if (rest >> utime >> stime) {
            total += static_cast<double>(utime + stime) * 1000.0 / ticksPerSecond;
        }
    }
    return total;
}

long long ProcessTree::pssKiB(const std::vector<pid_t>& processes) {
    long long total = 0;
    for (const pid_t pid : processes) {
        std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
        // The first line names the address range; the figures follow as "Key:  N kB".
        std::string line;
        while (std::getline(rollup, line)) {
            if (line.starts_with("Pss:")) {
                total += std::atoll(line.c_str() + 4);
                break;
            }
        }
    }
    return total;
}

}  // namespace quorla::bench
