/*
 * Turns a dictionary code into a menu title by cutting it at its first separators and looking the
 * parts up in two fixed tables. The language comes first, and whatever follows it goes in
 * brackets, either as a territory with an optional variant or as written. Table names are English
 * and pass through the caller's translate function, while a code found in neither table skips
 * translation and appears as it is.
 */
#include "core/LanguageNames.h"

#include <array>
#include <string_view>
#include <utility>

namespace quorla::LanguageNames {
namespace {

using Name = std::pair<std::string_view, std::string_view>;

// The languages and territories hunspell dictionaries are commonly packaged for, by the
// names the system's ISO translations know them by.
constexpr std::array languages{
    Name{"af", "Afrikaans"},
    Name{"ar", "Arabic"},
    Name{"be", "Belarusian"},
    Name{"bg", "Bulgarian"},
    Name{"bn", "Bengali"},
    Name{"br", "Breton"},
    Name{"bs", "Bosnian"},
    Name{"ca", "Catalan"},
    Name{"cs", "Czech"},
    Name{"cy", "Welsh"},
    Name{"da", "Danish"},
    Name{"de", "German"},
    Name{"el", "Greek"},
    Name{"en", "English"},
    Name{"eo", "Esperanto"},
    Name{"es", "Spanish"},
    Name{"et", "Estonian"},
    Name{"eu", "Basque"},
    Name{"fa", "Persian"},
    Name{"fi", "Finnish"},
    Name{"fo", "Faroese"},
    Name{"fr", "French"},
    Name{"ga", "Irish"},
    Name{"gd", "Scottish Gaelic"},
    Name{"gl", "Galician"},
    Name{"gu", "Gujarati"},
    Name{"he", "Hebrew"},
    Name{"hi", "Hindi"},
    Name{"hr", "Croatian"},
    Name{"hu", "Hungarian"},
    Name{"hy", "Armenian"},
    Name{"id", "Indonesian"},
    Name{"is", "Icelandic"},
    Name{"it", "Italian"},
    Name{"ka", "Georgian"},
    Name{"kk", "Kazakh"},
    Name{"ko", "Korean"},
    Name{"la", "Latin"},
    Name{"lt", "Lithuanian"},
    Name{"lv", "Latvian"},
    Name{"mk", "Macedonian"},
    Name{"mn", "Mongolian"},
    Name{"nb", "Norwegian Bokmål"},
    Name{"ne", "Nepali"},
    Name{"nl", "Dutch"},
    Name{"nn", "Norwegian Nynorsk"},
    Name{"oc", "Occitan"},
    Name{"pl", "Polish"},
    Name{"pt", "Portuguese"},
    Name{"ro", "Romanian"},
    Name{"ru", "Russian"},
    Name{"si", "Sinhala"},
    Name{"sk", "Slovak"},
    Name{"sl", "Slovenian"},
    Name{"sq", "Albanian"},
    Name{"sr", "Serbian"},
    Name{"sv", "Swedish"},
    Name{"sw", "Swahili"},
    Name{"ta", "Tamil"},
    Name{"te", "Telugu"},
    Name{"th", "Thai"},
    Name{"tr", "Turkish"},
    Name{"uk", "Ukrainian"},
    Name{"vi", "Vietnamese"},
};

// Keys are matched exactly, so they have to stay in upper case, as the language keys stay in lower
// case. A territory missing here still gets a title, with its code in place of a name: "ar_EG"
// gives "Arabic (EG)".
constexpr std::array territories{
    Name{"AR", "Argentina"},
    Name{"AT", "Austria"},
    Name{"AU", "Australia"},
    Name{"BE", "Belgium"},
    Name{"BO", "Bolivia"},
    Name{"BR", "Brazil"},
    Name{"BY", "Belarus"},
    Name{"CA", "Canada"},
    Name{"CH", "Switzerland"},
    Name{"CL", "Chile"},
    Name{"CO", "Colombia"},
    Name{"CR", "Costa Rica"},
    Name{"CU", "Cuba"},
    Name{"CZ", "Czechia"},
    Name{"DE", "Germany"},
    Name{"DK", "Denmark"},
    Name{"DO", "Dominican Republic"},
    Name{"EC", "Ecuador"},
    Name{"ES", "Spain"},
    Name{"FI", "Finland"},
    Name{"FR", "France"},
    Name{"GB", "United Kingdom"},
    Name{"GH", "Ghana"},
    Name{"GR", "Greece"},
    Name{"GT", "Guatemala"},
    Name{"HN", "Honduras"},
    Name{"IE", "Ireland"},
    Name{"IN", "India"},
    Name{"IT", "Italy"},
    Name{"JM", "Jamaica"},
    Name{"LI", "Liechtenstein"},
    Name{"LU", "Luxembourg"},
    Name{"MC", "Monaco"},
    Name{"MX", "Mexico"},
    Name{"NA", "Namibia"},
    Name{"NG", "Nigeria"},
    Name{"NI", "Nicaragua"},
    Name{"NL", "Netherlands"},
    Name{"NO", "Norway"},
    Name{"NZ", "New Zealand"},
    Name{"PA", "Panama"},
    Name{"PE", "Peru"},
    Name{"PH", "Philippines"},
    Name{"PL", "Poland"},
    Name{"PR", "Puerto Rico"},
    Name{"PT", "Portugal"},
    Name{"PY", "Paraguay"},
    Name{"RO", "Romania"},
    Name{"RS", "Serbia"},
    Name{"RU", "Russian Federation"},
    Name{"SE", "Sweden"},
    Name{"SG", "Singapore"},
    Name{"SV", "El Salvador"},
    Name{"TT", "Trinidad and Tobago"},
    Name{"UA", "Ukraine"},
    Name{"US", "United States"},
    Name{"UY", "Uruguay"},
    Name{"VE", "Venezuela"},
    Name{"ZA", "South Africa"},
    Name{"ZW", "Zimbabwe"},
};

// Scans from the start and returns at the first match, so the order of a table matters only if a
// key appears twice. The kind travels along with the English name, which lets translate tell a
// language from a territory.
template <typename Table>
std::string named(const Table& table, std::string_view code, Kind kind,
                  const Translate& translate) {
    for (const auto& [key, english] : table) {
        if (key == code) {
            return translate(kind, std::string(english));
        }
    }
    // Unknown codes are returned without calling translate, which is therefore only ever given
    // names from the tables.
    return std::string(code);
}

}  // namespace

std::string title(const std::string& code, const Translate& translate) {
    // Both separators are accepted, so "pt_BR" and "pt-BR" give the same title, "Portuguese
    // (Brazil)".
    const auto languageEnd = code.find_first_of("_-");
    // Without a separator languageEnd is npos, and substr then takes the whole code: "eo" becomes
    // "Esperanto" and is returned just below without brackets.
    std::string text =
        named(languages, std::string_view(code).substr(0, languageEnd), Kind::language, translate);
    if (languageEnd == std::string::npos) {
        return text;
    }
    const std::string rest = code.substr(languageEnd + 1);
    const auto territoryEnd = rest.find_first_of("_-");
    // Only the part up to the next separator is tested as a territory. For "sr_Latn_RS" that part
    // is "Latn", four characters long, so it counts as a variant and the title is "Serbian
    // (Latn_RS)".
    const std::string territory = rest.substr(0, territoryEnd);
    // A two-letter uppercase part is a territory; anything else ("valencia", "frami") a
    // variant of the language, shown as written.
    const bool isTerritory = territory.size() == 2 && territory[0] >= 'A' && territory[0] <= 'Z';
    // The variant case takes all of rest, not just its first part, so nothing after the language
    // is lost.
    std::string inside =
        isTerritory ? named(territories, territory, Kind::territory, translate) : rest;
    // For "de_DE_frami", rest is "DE_frami" and territoryEnd is 2, so "frami" is added after the
    // territory's name: "German (Germany, frami)". A variant without a territory is already
    // complete and must not be added again.
    if (isTerritory && territoryEnd != std::string::npos) {
        inside += ", " + rest.substr(territoryEnd + 1);
    }
    return text + " (" + inside + ")";
}

}  // namespace quorla::LanguageNames
