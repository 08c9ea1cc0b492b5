// The file that keeps the writer's spelling choices between runs, as the next launch reads
// it, and the dictionaries' file names it is matched against.
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "core/LanguageNames.h"
#include "core/SpellingChoices.h"

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorla;
    const fuzz::FuzzInput input(data, size);
    const std::vector<std::string> installed{"en_US", "fr_FR", "de_DE_frami", "ca_ES-valencia"};
    const SpellingChoices choices(installed, {"fr_FR", "en"}, std::string(input.text()));
    // Only installed dictionaries are ticked, and what is read is kept as it was read.
    for (const auto& language : choices.engineLanguages()) {
        bool known = false;
        for (const auto& code : installed) {
            known = known || code == language;
        }
        check(known);
    }
    const SpellingChoices again(installed, {}, choices.keptText());
    check(again.engineLanguages().size() == choices.engineLanguages().size());
    check(again.checksWhileTyping() == choices.checksWhileTyping());

    // A file name is a dictionary only with a code a menu can name.
    const std::string name(input.firstLine());
    if (const auto code = SpellingChoices::dictionaryCode(name)) {
        check(code->find('/') == std::string::npos && code->find('.') == std::string::npos);
        const auto title = LanguageNames::title(
            *code, [](LanguageNames::Kind, const std::string& english) { return english; });
        check(!title.empty());
    }
    return 0;
}
