#pragma once

#include <string>
#include <vector>

namespace quorla::SpellCheckLanguages {

// The spelling languages for the user's locale names, most preferred first
// ("en_GB.UTF-8", "en_GB", "en", "C" gives "en_GB", "en"): the codes the spelling
// dictionaries are named by, without encodings, modifiers or the portable "C" locale.
std::vector<std::string> fromLocaleNames(const std::vector<std::string>& names);

}  // namespace quorla::SpellCheckLanguages
