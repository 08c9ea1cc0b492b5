// The payload of a call from the site's own page, handled by its window: the first byte
// chooses which of the bridge's calls it is, the rest is the payload as the page wrote it.
#include <array>
#include <string_view>

#include "FuzzInput.h"
#include "FuzzStudio.h"

namespace {

constexpr std::array<std::string_view, 8> types = {
    "notify",       "setBadge", "setTitlebar", "startWindowDrag", "titleBarDoubleClick",
    "openExternal", "setUndo",  "setMenu",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const quorla::fuzz::FuzzInput payload(data + 1, size - 1);
    quorla::fuzz::FuzzStudio studio;
    studio.receive(types[data[0] % types.size()], payload.text());
    return 0;
}
