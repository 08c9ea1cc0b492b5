/*
 * Keeps the installed dictionaries as a sorted list with a tick on each, and turns the ticks into
 * the spelling engine's language order and into JSON for the next run. The constructor fills the
 * list first, because restore and tickDesktopLanguages only tick entries that are there and never
 * add one. Kept text is tried before the desktop's languages. What keptText writes is what restore
 * reads, so their key names must change together.
 */
#include "core/SpellingChoices.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace quorla {
namespace {

using nlohmann::json;

// "en", "en_US", "de_DE_frami", "sr_Latn_RS", "ca_ES-valencia": letters, digits, '_' and
// '-', starting with a lowercase language, and short.
bool validCode(const std::string& code) {
    // The length comes first because the next test reads two characters without looking.
    if (code.size() < 2 || code.size() > 32) {
        return false;
    }
    if (code[0] < 'a' || code[0] > 'z' || code[1] < 'a' || code[1] > 'z') {
        return false;
    }
    return std::all_of(code.begin(), code.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

// "ca_ES-valencia" gives "ca"; a code without a separator, such as "en", comes back whole.
std::string languageOf(const std::string& code) {
    return code.substr(0, code.find_first_of("_-"));
}

}  // namespace

SpellingChoices::SpellingChoices(std::vector<std::string> installed,
                                 const std::vector<std::string>& desktop,
                                 const std::optional<std::string>& kept)
    : desktop_(desktop) {
    // unique drops only neighbours that are equal, so the codes are sorted first. The order also
    // decides which dictionary counts as the first of its family.
    std::sort(installed.begin(), installed.end());
    installed.erase(std::unique(installed.begin(), installed.end()), installed.end());
    for (auto& code : installed) {
        if (validCode(code)) {
            languages_.push_back({std::move(code), false});
        }
    }
    if (!kept || kept->size() > largestKeptText || !restore(*kept)) {
        tickDesktopLanguages();
    }
}

void SpellingChoices::tickDesktopLanguages() {
    // The families that have a ticked dictionary. Exact matches are made for the whole desktop
    // list before any family match: with "en", "en_GB" wanted and "en_AU", "en_GB" installed, only
    // "en_GB" is ticked, where a single pass would have ticked "en_AU" for "en" as well.
    std::vector<std::string> families;
    for (const auto& wanted : desktop_) {
        const auto exact = std::find_if(languages_.begin(), languages_.end(),
                                        [&](const Language& l) { return l.code == wanted; });
        if (exact != languages_.end()) {
            exact->ticked = true;
            families.push_back(languageOf(wanted));
        }
    }
    // A language the desktop names without a dictionary of its own ("en_GB" or "en" where
    // only "en_US" is installed) takes the first of its family, unless one is ticked already.
    for (const auto& wanted : desktop_) {
        const std::string family = languageOf(wanted);
        if (std::find(families.begin(), families.end(), family) != families.end()) {
            continue;
        }
        const auto same =
            std::find_if(languages_.begin(), languages_.end(),
                         [&](const Language& l) { return languageOf(l.code) == family; });
        if (same != languages_.end()) {
            same->ticked = true;
            families.push_back(family);
        }
    }
}

bool SpellingChoices::restore(const std::string& text) {
    // With exceptions turned off, text that is not JSON gives a discarded value, which is no
    // object and so is refused below.
    const json kept = json::parse(text, nullptr, false);
    if (!kept.is_object()) {
        return false;
    }
    if (const auto checks = kept.find("checkWhileTyping");
        checks != kept.end() && checks->is_boolean()) {
        // Taken over before the languages are read, so it holds even when this returns false and
        // the desktop's languages are ticked.
        checksWhileTyping_ = checks->get<bool>();
    }
    const auto ticked = kept.find("languages");
    if (ticked == kept.end() || !ticked->is_array()) {
        return false;
    }
    // A kept language whose dictionary was since removed is dropped; if none is left the
    // desktop's languages are ticked again, so spelling does not silently stop.
    bool any = false;
    for (const auto& code : *ticked) {
        if (code.is_string() && setTicked(code.get<std::string>(), true)) {
            any = true;
        }
    }
    // An empty list is a valid choice of no dictionaries and is kept as such; a list whose codes
    // are all unknown is not.
    return any || ticked->empty();
}

bool SpellingChoices::setTicked(const std::string& code, bool ticked) {
    for (auto& language : languages_) {
        if (language.code == code) {
            language.ticked = ticked;
            return true;
        }
    }
    return false;
}

std::vector<std::string> SpellingChoices::engineLanguages() const {
    std::vector<std::string> ordered;
    // The second loop meets the desktop's languages again, so a code already in the list is
    // skipped.
    auto add = [&](const std::string& code) {
        if (std::find(ordered.begin(), ordered.end(), code) == ordered.end()) {
            ordered.push_back(code);
        }
    };
    // Only exact codes come first: with "de_DE", "en" wanted and "de_DE", "cs_CZ", "en_US" ticked,
    // the result is "de_DE", "cs_CZ", "en_US", the last two in code order.
    for (const auto& wanted : desktop_) {
        for (const auto& language : languages_) {
            if (language.ticked && language.code == wanted) {
                add(language.code);
            }
        }
    }
    for (const auto& language : languages_) {
        if (language.ticked) {
            add(language.code);
        }
    }
    return ordered;
}

std::string SpellingChoices::keptText() const {
    // Made an array from the start, so that no ticks are written as [] and not as null, which
    // restore would refuse.
    json ticked = json::array();
    for (const auto& language : languages_) {
        if (language.ticked) {
            ticked.push_back(language.code);
        }
    }
    return json{{"languages", ticked}, {"checkWhileTyping", checksWhileTyping_}}.dump() + "\n";
}

std::optional<std::string> SpellingChoices::dictionaryCode(const std::string& fileName) {
    constexpr std::string_view suffix = ".dic";
    if (fileName.size() <= suffix.size() ||
        fileName.compare(fileName.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return std::nullopt;
    }
    // "hyph_de.dic" leaves "hyph_de", which validCode alone would accept, so the prefix needs its
    // own test.
    std::string code = fileName.substr(0, fileName.size() - suffix.size());
    // Hyphenation patterns share the folder on some systems.
    if (code.rfind("hyph_", 0) == 0 || !validCode(code)) {
        return std::nullopt;
    }
    return code;
}

}  // namespace quorla
