/*
 * Checks which spelling dictionaries are ticked, how that choice survives as text, and how
 * dictionary codes are read and named. A SpellingChoices is built from the installed codes, the
 * desktop's languages and the optional kept text; keptText() of one object is fed to the next to
 * stand for another run. The last test covers LanguageNames, which turns a code into a title
 * through a translation function supplied by the caller.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/LanguageNames.h"
#include "core/SpellingChoices.h"

namespace quorla {
namespace {

using Codes = std::vector<std::string>;

// Keeps the order of languages(), so the comparisons in these tests check order as well as
// content.
Codes ticked(const SpellingChoices& choices) {
    Codes codes;
    for (const auto& language : choices.languages()) {
        if (language.ticked) {
            codes.push_back(language.code);
        }
    }
    return codes;
}

// What is ticked on a first run, and after a kept file that cannot be used: the desktop's
// languages, by their own dictionary or the first of their family.
TEST(SpellingChoices, StartFromTheDesktopsLanguages) {
    // "fr_FR" is listed before "fr_CA" on purpose: a bare "fr" must still tick "fr_CA", so the
    // first of a family does not depend on the order of installation.
    const Codes installed{"fr_FR", "en_US", "de_DE", "fr_CA", "en_GB"};
    struct Case {
        const char* what;
        Codes desktop;
        std::optional<std::string> kept;
        Codes ticked;
    };
    // With "de_AT", "de" and "pt_BR", no Austrian dictionary exists, so the family gives "de_DE",
    // and Portuguese gives nothing. The oversized text is valid JSON naming an installed language,
    // so its size alone makes it unusable.
    const Case cases[] = {
        {"own dictionaries", {"en_GB", "fr_CA", "en", "fr"}, std::nullopt, {"en_GB", "fr_CA"}},
        {"a family's first", {"de_AT", "de", "pt_BR"}, std::nullopt, {"de_DE"}},
        {"a bare language", {"fr"}, std::nullopt, {"fr_CA"}},
        {"nothing installed for it", {"ja_JP", "ja"}, std::nullopt, {}},
        {"not JSON", {"en_US"}, "languages=fr_FR", {"en_US"}},
        {"not an object", {"en_US"}, "[\"fr_FR\"]", {"en_US"}},
        {"languages not a list", {"en_US"}, R"({"languages": "fr_FR"})", {"en_US"}},
        {"only removed dictionaries", {"en_US"}, R"({"languages": ["it_IT", 7]})", {"en_US"}},
        {"too large",
         {"en_US"},
         R"({"languages": ["fr_FR"], "pad": ")" + std::string(20000, 'x') + "\"}",
         {"en_US"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ticked(SpellingChoices(installed, c.desktop, c.kept)), c.ticked);
    }
}

// The writer's ticks come back as kept, whatever the desktop says, and only for
// dictionaries still installed; an empty choice is a choice too.
TEST(SpellingChoices, AreKeptAcrossRuns) {
    const Codes installed{"en_US", "fr_FR", "de_DE"};
    SpellingChoices first(installed, {"en_US"}, std::nullopt);
    EXPECT_TRUE(first.setTicked("fr_FR", true));
    // Ticking a language that is not installed changes nothing and reports false.
    EXPECT_FALSE(first.setTicked("it_IT", true));
    first.setChecksWhileTyping(false);

    const SpellingChoices second(installed, {"de_DE"}, first.keptText());
    EXPECT_EQ(ticked(second), (Codes{"en_US", "fr_FR"}));
    EXPECT_FALSE(second.checksWhileTyping());

    // "en_US" drops out because its dictionary is gone, and the desktop's "de_DE" is not added in
    // its place, since one kept language is still usable.
    const SpellingChoices fewer({"fr_FR", "de_DE"}, {"de_DE"}, first.keptText());
    EXPECT_EQ(ticked(fewer), (Codes{"fr_FR"}));

    // An empty kept list wins over the desktop's "en_US". That differs from a list naming only
    // removed dictionaries, which falls back to the desktop.
    SpellingChoices none(installed, {"en_US"}, std::nullopt);
    none.setTicked("en_US", false);
    EXPECT_TRUE(ticked(SpellingChoices(installed, {"en_US"}, none.keptText())).empty());
    // A missing or non-boolean "checkWhileTyping" reads as true.
    EXPECT_TRUE(SpellingChoices(installed, {}, R"({"languages": ["fr_FR"]})").checksWhileTyping());
    EXPECT_TRUE(SpellingChoices(installed, {}, R"({"languages": [], "checkWhileTyping": "no"})")
                    .checksWhileTyping());
}

// The engine is given every ticked language, the desktop's first: its suggestions come
// from all of them.
TEST(SpellingChoices, GiveTheEngineEveryTickedLanguage) {
    // The repeated "en_US" is listed once, giving three languages. The desktop's bare "en" ticks
    // "en_US" but does not move it ahead of "de_DE" in the engine's order below.
    SpellingChoices choices({"de_DE", "en_US", "fr_FR", "en_US"}, {"fr_FR", "en"}, std::nullopt);
    EXPECT_EQ(choices.languages().size(), 3u);
    choices.setTicked("de_DE", true);
    EXPECT_EQ(choices.engineLanguages(), (Codes{"fr_FR", "de_DE", "en_US"}));
    choices.setTicked("fr_FR", false);
    EXPECT_EQ(choices.engineLanguages(), (Codes{"de_DE", "en_US"}));
}

TEST(SpellingChoices, KnowDictionariesByTheirFileNames) {
    struct Case {
        const char* file;
        std::optional<std::string> code;
    };
    // What precedes ".dic" must look like a language code: an empty name, upper-case "EN", a
    // space, a path or the "hyph_" prefix gives none.
    const Case cases[] = {
        {"fr_FR.dic", "fr_FR"},
        {"en.dic", "en"},
        {"ca_ES-valencia.dic", "ca_ES-valencia"},
        {"fr_FR.aff", std::nullopt},
        {".dic", std::nullopt},
        {"hyph_fr.dic", std::nullopt},
        {"../x.dic", std::nullopt},
        {"EN.dic", std::nullopt},
        {"fr FR.dic", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SpellingChoices::dictionaryCode(c.file), c.code) << c.file;
    }
    // Names from a folder are outside input too: one the engine could not take is not listed.
    EXPECT_TRUE(SpellingChoices({"../etc", "x"}, {}, std::nullopt).languages().empty());
}

TEST(LanguageNames, NameTheLanguageAndTerritoryInTheUsersWords) {
    // Receives the English name with its kind and returns unknown names unchanged, so a missing
    // translation shows in English.
    const LanguageNames::Translate french = [](LanguageNames::Kind kind, const std::string& en) {
        if (kind == LanguageNames::Kind::language && en == "French") {
            return std::string("français");
        }
        if (kind == LanguageNames::Kind::territory && en == "Canada") {
            return std::string("Canada");
        }
        return en;
    };
    struct Case {
        const char* code;
        const char* title;
    };
    // "fr_CA" is split into "French" and "Canada", and each is translated by its kind. Parts
    // without a known name, such as "valencia", "Latn" or "YY", appear as written in the code.
    const Case cases[] = {
        {"fr", "français"},
        {"fr_CA", "français (Canada)"},
        {"en_US", "English (United States)"},
        {"ca_ES-valencia", "Catalan (Spain, valencia)"},
        {"de_DE_frami", "German (Germany, frami)"},
        {"sr_Latn", "Serbian (Latn)"},
        {"xx_YY", "xx (YY)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LanguageNames::title(c.code, french), c.title) << c.code;
    }
}

}  // namespace
}  // namespace quorla
