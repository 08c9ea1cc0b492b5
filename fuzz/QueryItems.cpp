// A URL's query: its items, which written out again parse back to the same items.
#include <cstdlib>

#include "FuzzInput.h"
#include "core/QueryItems.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const quorla::fuzz::FuzzInput input(data, size);
    const auto items = quorla::QueryItems::parse(std::string(input.text()));
    quorla::QueryItems::firstValue(items, "next");
    // A query a URL holds has no NUL byte; only its items need to come back the same.
    if (input.text().find('\0') == std::string_view::npos &&
        quorla::QueryItems::parse(quorla::QueryItems::write(items)) != items) {
        std::abort();
    }
    return 0;
}
