// A page's menus as JSON text, decoded and shown in the menu bar of a window.
#include <nlohmann/json.hpp>

#include "FakeMenuBar.h"
#include "FuzzInput.h"
#include "core/StudioMenus.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const quorla::fuzz::FuzzInput input(data, size);
    const auto json = nlohmann::json::parse(input.text(), nullptr, false);
    if (json.is_discarded()) {
        return 0;
    }
    if (const auto menus = quorla::StudioMenus::decode(json)) {
        quorla::fake::FakeMenuBar port;
        quorla::MenuBar menuBar(port);
        quorla::StudioMenus::show(menuBar, *menus, std::string("window-1"));
        quorla::StudioMenus::show(menuBar, *menus, std::nullopt);
    }
    return 0;
}
