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
    auto* dialogs = studio.windowSystem.dialogs().back();
    if (!dialogs->open.empty()) {
        dialogs->save(*studio.files.downloadsFolder() + "/" + suggested);
    }
    delegate->progressed(1, 2);
    delegate->finished(2, 2);
    studio.windowSystem.runPosted();
    return 0;
}
