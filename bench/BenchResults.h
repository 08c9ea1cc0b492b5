#pragma once

#include <map>
#include <string>
#include <vector>

namespace quorla::bench {

// The figures of one run, raw, by contender and figure, in the order they were taken.
class BenchResults {
public:
    struct Figure {
        std::string key;
        std::string label;
        std::string unit;
    };

    explicit BenchResults(std::vector<Figure> figures, std::string reference);

    void add(const std::string& contender, const std::string& figure, double value);
    void addContender(const std::string& contender);

    // min / median / max per contender and figure, with the ratio of medians to the reference
    // contender, as a Markdown table.
    std::string table() const;
    // Every figure taken, with the settings of the run.
    std::string json(const std::map<std::string, std::string>& settings) const;

    static double median(std::vector<double> values);

private:
    std::vector<Figure> figures_;
    std::string reference_;
    std::vector<std::string> contenders_;
    std::map<std::string, std::map<std::string, std::vector<double>>> values_;
};

}  // namespace quorla::bench
