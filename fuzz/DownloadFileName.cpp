// The file name a download suggests, taken as it is in the save dialog, then saved.
#include <memory>

#include "FuzzInput.h"
#include "FuzzStudio.h"
#include "NullDownload.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const quorla::fuzz::FuzzInput input(data, size);
    const std::string suggested(input.text());
    quorla::fuzz::FuzzStudio studio;
    auto download = std::make_shared<quorla::fuzz::NullDownload>();
    auto delegate = studio.controller.webViewDownloadStarted(download);
    delegate->decideDestination(suggested);
    // Every dialog is answered: the save dialog with the name as suggested, any message
    // with its first button.
    for (std::size_t i = 0; i < studio.windowSystem.dialogs().size(); ++i) {
        auto* dialogs = studio.windowSystem.dialogs()[i];
        while (!dialogs->open.empty()) {
            if (dialogs->open.front().kind == "save") {
                dialogs->save(*studio.files.downloadsFolder() + "/" + suggested);
            } else if (dialogs->open.front().kind == "message") {
                dialogs->pressButton(0);
            } else {
                dialogs->choose(std::nullopt);
            }
        }
    }
    delegate->progressed(1, 2);
    delegate->finished(2, 2);
    studio.windowSystem.runPosted();
    return 0;
}
