// Any URL a window meets, classified against the site, and the same URL with its scheme and
// host written in other letter cases, which must be classified alike.
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "core/Site.h"
#include "glib/GText.h"

namespace {

// The text with the scheme, and everything up to the path, in upper case: RFC 3986 makes
// scheme and host case-insensitive, and whatever else sits there (user, port) has no letters
// the rules read.
std::string shouted(const std::string& text) {
    const size_t colon = text.find(':');
    size_t end = colon + 1;
    if (text.compare(end, 2, "//") == 0) {
        end = text.find_first_of("/?#", end + 2);
        if (end == std::string::npos) {
            end = text.size();
        }
    }
    return quorla::glib::asciiUppercase(text.substr(0, end)) + text.substr(end);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const quorla::fuzz::FuzzInput input(data, size);
    static const quorla::Site site(quorla::Site::production());
    const auto url = quorla::Url::parse(input.text());
    site.isStudio(url);
    if (!url) {
        return 0;
    }
    const quorla::ClassifiedUrl classified = site.classify(*url);
    if (classified.onSite() != site.isStudio(url) || !(classified.url == *url)) {
        std::abort();
    }
    if (const auto upper = quorla::Url::parse(shouted(url->string()))) {
        if (site.classify(*upper).kind != classified.kind) {
            std::abort();
        }
    }
    return 0;
}
