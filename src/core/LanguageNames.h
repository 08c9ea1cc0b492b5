#pragma once

#include <functional>
#include <string>

// What a spelling dictionary is called in the menus: its language and territory by name
// ("French (Canada)"), in the user's language where the system has the translations.
namespace quorla::LanguageNames {

enum class Kind { language, territory };
// Gives the user's word for an English language or territory name (as ISO lists them);
// the English name itself where there is none.
using Translate = std::function<std::string(Kind, const std::string& english)>;

// "fr_CA" gives "French (Canada)"; a part without a known name is shown by its code
// ("xx_YY" gives "xx (YY)"); what follows a territory (a variant) is shown as written.
std::string title(const std::string& code, const Translate& translate);

}  // namespace quorla::LanguageNames
