// The relay's batch of calls as the page's world posts it: sender line by line, then a JSON
// array of the calls' texts, each handled by the window as the application would.
#include "FuzzInput.h"
#include "FuzzStudio.h"
#include "core/Bridge.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const quorla::fuzz::FuzzInput input(data, size);
    quorla::fuzz::FuzzStudio studio;
    for (const auto& message : quorla::Bridge::relayedMessages(input.text())) {
        studio.controller.webViewDidReceiveScriptMessage(message);
    }
    studio.windowSystem.runPosted();
    return 0;
}
