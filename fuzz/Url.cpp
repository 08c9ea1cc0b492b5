// A URL, and a reference resolved against it: the first line is the base (the site's when it
// is not a URL), the rest the reference.
#include <cstdlib>

#include "FuzzInput.h"
#include "core/Site.h"
#include "values/Url.h"

namespace {

// What the parser gives is a URL it gives back unchanged.
void checkStable(const quorla::Url& url) {
    const auto again = quorla::Url::parse(url.string());
    if (!again || !(*again == url)) {
        std::abort();
    }
    url.path();
    if (const auto origin = url.origin()) {
        origin->string();
    }
    url.withQuery(std::nullopt);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const quorla::fuzz::FuzzInput input(data, size);
    quorla::percentDecode(input.text());
    const auto parsed = quorla::Url::parse(input.firstLine());
    const quorla::Url base = parsed.value_or(quorla::Site::production());
    checkStable(base);
    if (const auto resolved = base.resolve(input.afterFirstLine())) {
        checkStable(*resolved);
    }
    return 0;
}
