// A link of the application's own scheme, and the site path it stands for.
#include <cstdlib>

#include "FuzzInput.h"
#include "core/DeepLink.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const quorla::fuzz::FuzzInput input(data, size);
    quorla::DeepLink::bookPrefix(input.text());
    const auto url = quorla::Url::parse(input.text());
    if (!url) {
        return 0;
    }
    if (const auto path = quorla::DeepLink::path(*url)) {
        // A site path, which the window resolves against the site.
        if (!path->starts_with('/')) {
            std::abort();
        }
        quorla::DeepLink::bookPrefix(*path);
    }
    return 0;
}
