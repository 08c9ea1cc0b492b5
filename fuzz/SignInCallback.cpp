// The callback that ends a provider sign-in, as the desktop hands it to the application,
// completing a sign-in that a window started.
#include "FuzzInput.h"
#include "FuzzStudio.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const quorla::fuzz::FuzzInput input(data, size);
    quorla::fuzz::FuzzStudio studio;
    studio.controller.signIn().start(
        *studio.site.baseURL().resolve("/api/auth/google?next=/books/1"));
    // As the desktop hands it over: text that may not even parse as a URL.
    studio.signInSessions.handleOpenedUrl(input.text());
    studio.windowSystem.runPosted();
    return 0;
}
