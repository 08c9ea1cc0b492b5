#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The writer's spelling choices: which installed dictionaries check their text, whether
// text is checked while typing, and how the choices are kept between runs.
namespace quorla {

class SpellingChoices {
public:
    struct Language {
        std::string code;  // as the dictionary is named, e.g. "fr_FR"
        bool ticked = false;
    };
    // A kept file larger than this is someone else's, not ours: it is not read.
    static constexpr std::size_t largestKeptText = 16 * 1024;

    // `installed` are the dictionaries' codes; `desktop` the desktop's languages, most
    // preferred first (see SpellCheckLanguages); `kept` the text an earlier run kept, if any.
    // Without usable kept choices the desktop's languages are ticked: each that has a
    // dictionary of its own, else the first dictionary of its language.
    SpellingChoices(std::vector<std::string> installed, const std::vector<std::string>& desktop,
                    const std::optional<std::string>& kept);

    // Sorted by code, each dictionary once.
    const std::vector<Language>& languages() const { return languages_; }
    bool checksWhileTyping() const { return checksWhileTyping_; }
    // False when no such dictionary is installed.
    bool setTicked(const std::string& code, bool ticked);
    void setChecksWhileTyping(bool checks) { checksWhileTyping_ = checks; }

    // The ticked dictionaries, the desktop's languages first in their order.
    std::vector<std::string> engineLanguages() const;
    std::string keptText() const;

    // The dictionary a hunspell file name stands for ("fr_FR.dic" gives "fr_FR"); none for
    // other files and for names no dictionary code has.
    static std::optional<std::string> dictionaryCode(const std::string& fileName);

private:
    bool restore(const std::string& text);
    void tickDesktopLanguages();

    std::vector<Language> languages_;
    std::vector<std::string> desktop_;
    bool checksWhileTyping_ = true;
};

}  // namespace quorla
