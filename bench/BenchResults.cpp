/*
 * Gathers raw measurements per contender and figure and renders them as a Markdown table or a JSON
 * document. Values go in one at a time through add() and stay unreduced until output. The table
 * derives min, median, max and a ratio from them, while the JSON carries the values themselves.
 * Two lists steer the table: the figures given at construction set the order of its groups, and
 * the order in which contenders were first named sets the rows within each.
 */
#include "bench/BenchResults.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <utility>

namespace quorla::bench {
namespace {

// Fewer decimals as the value grows: 1234.6 gives "1235", 123.46 gives "123.5" and 3.14159 gives
// "3.14". The limits test the value before rounding, so 99.999 comes out as "100.00".
std::string formatted(double value) {
    char text[32];
    std::snprintf(text, sizeof text,
                  value >= 1000  ? "%.0f"
                  : value >= 100 ? "%.1f"
                                 : "%.2f",
                  value);
    return text;
}

}  // namespace

BenchResults::BenchResults(std::vector<Figure> figures, std::string reference)
    : figures_(std::move(figures)), reference_(std::move(reference)) {}

void BenchResults::addContender(const std::string& contender) {
    // A repeated name keeps its first place, so calling this up front fixes the row order whatever
    // order values arrive in.
    if (std::find(contenders_.begin(), contenders_.end(), contender) == contenders_.end()) {
        contenders_.push_back(contender);
    }
}

void BenchResults::add(const std::string& contender, const std::string& figure, double value) {
    addContender(contender);
    // Creates missing entries on first use. A key absent from the constructor's figures is
    // accepted, but shows up only in the JSON.
    values_[contender][figure].push_back(value);
}

// Takes a copy because sorting must not disturb the caller's order of measurement. With an even
// count it averages the middle two: {4, 1, 3, 2} sorts to 1, 2, 3, 4 and gives 2.5. Empty input
// gives 0.
double BenchResults::median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string BenchResults::table() const {
    std::string out = "| Figure | Contender | n | min | median | max | × " + reference_ + " |\n";
    out += "|---|---|---:|---:|---:|---:|---:|\n";
    for (const Figure& figure : figures_) {
        // Stays 0 when the reference has no values for this figure; the ratio column then shows a
        // dash instead of dividing by zero.
        double referenceMedian = 0;
        if (const auto contender = values_.find(reference_); contender != values_.end()) {
            if (const auto found = contender->second.find(figure.key);
                found != contender->second.end()) {
                referenceMedian = median(found->second);
            }
        }
        for (const std::string& name : contenders_) {
            const auto contender = values_.find(name);
            // A contender that was named but never given a value has no entry here and gets no
            // row.
            if (contender == values_.end()) {
                continue;
            }
            const auto found = contender->second.find(figure.key);
            if (found == contender->second.end() || found->second.empty()) {
                continue;
            }
            const std::vector<double>& values = found->second;
            const double middle = median(values);
            const auto [low, high] = std::minmax_element(values.begin(), values.end());
            // Above 1 means a larger figure than the reference: medians of 150 against 100 give
            // "1.50".
            const std::string ratio =
                referenceMedian > 0 ? formatted(middle / referenceMedian) : std::string("–");
            out += "| " + figure.label + " (" + figure.unit + ") | " + name + " | " +
                   std::to_string(values.size()) + " | " + formatted(*low) + " | " +
                   formatted(middle) + " | " + formatted(*high) + " | " + ratio + " |\n";
        }
    }
    return out;
}

std::string BenchResults::json(const std::map<std::string, std::string>& settings) const {
    nlohmann::json document;
    document["settings"] = settings;
    nlohmann::json figures = nlohmann::json::array();
    for (const Figure& figure : figures_) {
        figures.push_back({{"key", figure.key}, {"label", figure.label}, {"unit", figure.unit}});
    }
    document["figures"] = figures;
    document["reference"] = reference_;
    nlohmann::json contenders = nlohmann::json::object();
    // Walks the values, not the list of contenders, so names come out sorted and one without
    // values is left out.
    for (const auto& [name, byFigure] : values_) {
        contenders[name] = byFigure;
    }
    document["contenders"] = contenders;
    return document.dump(2) + "\n";
}

}  // namespace quorla::bench
