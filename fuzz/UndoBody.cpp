// The payload of a "setUndo" call from the site's own page, handled by its window.
#include "FuzzInput.h"
#include "FuzzStudio.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const quorla::fuzz::FuzzInput input(data, size);
    quorla::fuzz::FuzzStudio studio;
    studio.receive("setUndo", input.text());
    return 0;
}
