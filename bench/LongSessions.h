#pragma once

#include <glib.h>
#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

#include "bench/Contender.h"
#include "fixture/FixtureSite.h"

namespace quorla::bench {

class PrivateDesktop;

// Long sessions of the application, each in a desktop of its own: many windows opened and
// closed, many navigations in one window, and the shared page process killed again and again
// under open windows. What is measured is the memory left afterwards, of the application's own
// (UI) process and of its whole process tree, next to where each session started.
class LongSessions {
public:
    struct Settings {
        int cycles = 200;
        int navigations = 500;
        int kills = 20;
    };

    LongSessions(Settings settings, Contender application);

    // Prints the tables and writes every figure to the JSON file; 0 when every session ran.
    int run(const std::string& jsonPath);

private:
    struct Sample {
        std::string when;
        int windows = 0;
        double uiMiB = 0;
        double pageMiB = 0;  // every page process
        double treeMiB = 0;
    };
    struct Load {
        gint64 time = 0;
        std::string path;
    };

    void windowCycles();
    void navigations();
    void killedPageProcess();

    pid_t startOnBenchPage(PrivateDesktop& desktop);
    void awaitLoads(std::size_t count);
    void sample(const std::string& when, int windows, pid_t root);
    std::string table() const;
    std::string json() const;

    Settings settings_;
    Contender application_;
    fixture::FixtureSite site_;
    std::vector<Load> loads_;
    std::vector<Sample> samples_;
    // Raw figures by key; labels and units in the table.
    std::map<std::string, std::vector<double>> figures_;
};

}  // namespace quorla::bench
