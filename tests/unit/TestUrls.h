#pragma once

#include <algorithm>
#include <string>

#include "core/Site.h"

namespace quorla::test {

// The site that unit tests show: the one the build was configured with.
inline Site productionSite() {
    return Site(Site::production());
}

// Writes "{H}" as the site's host (whatever origin the build was configured with) and
// "{HU}" as the same host in upper case.
inline std::string siteText(std::string pattern) {
    const std::string host = *Site::production().host();
    std::string upper = host;
    std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
    for (const auto& [token, value] :
         {std::pair{std::string("{HU}"), upper}, std::pair{std::string("{H}"), host}}) {
        for (size_t at = pattern.find(token); at != std::string::npos; at = pattern.find(token)) {
            pattern.replace(at, token.size(), value);
        }
    }
    return pattern;
}

inline Url siteUrl(const std::string& pattern) {
    return *Url::parse(siteText(pattern));
}

}  // namespace quorla::test
