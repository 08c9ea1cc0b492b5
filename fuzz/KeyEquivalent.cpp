// A menu item's shortcut text ("⌘⇧K").
#include <cstdlib>

#include "FuzzInput.h"
#include "core/StudioMenus.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const quorla::fuzz::FuzzInput input(data, size);
    const auto key = quorla::StudioMenus::keyEquivalent(std::string(input.text()));
    // Exactly one key character, so never none.
    if (key && key->key.empty()) {
        std::abort();
    }
    return 0;
}
