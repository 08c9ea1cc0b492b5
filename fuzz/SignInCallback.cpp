// The callback that ends a provider sign-in, as the desktop hands it to the application,
// completing a sign-in that a window started.
#include "FuzzInput.h"
#include "FuzzStudio.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const quorla::fuzz::FuzzInput input(data, size);
    const auto callback = quorla::Url::parse(input.text());
    if (!callback) {
        return 0;
    }
    quorla::fuzz::FuzzStudio studio;
    studio.controller.signIn().start(
        *studio.site.baseURL().resolve("/api/auth/google?next=/books/1"));
    studio.signInSessions.handleOpenedUrl(*callback);
    studio.windowSystem.runPosted();
    return 0;
}
