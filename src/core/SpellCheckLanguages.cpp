/*
 * Cuts each locale name at its first "." or "@" and keeps the first appearance of each code, so
 * the order of preference survives.
 */
#include "core/SpellCheckLanguages.h"

#include <algorithm>

namespace quorla::SpellCheckLanguages {

std::vector<std::string> fromLocaleNames(const std::vector<std::string>& names) {
    std::vector<std::string> languages;
    for (const auto& name : names) {
        // Cutting comes before the comparison, so "C.UTF-8" is skipped like "C".
        const std::string code = name.substr(0, name.find_first_of(".@"));
        if (code.empty() || code == "C" || code == "POSIX") {
            continue;
        }
        if (std::find(languages.begin(), languages.end(), code) == languages.end()) {
            languages.push_back(code);
        }
    }
    return languages;
}

}  // namespace quorla::SpellCheckLanguages
