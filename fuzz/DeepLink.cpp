// A link of the application's own scheme, and the site path it stands for.
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "core/DeepLink.h"
#include "core/DesktopNotifications.h"
#include "glib/GText.h"

namespace {

// What a window would be asked to load must be a page: a site path outside the API and the
// sign-in callback, however the link spelled it.
void checkPage(const std::string& path) {
    const std::string page = path.substr(0, path.find('?'));
    const std::string first =
        quorla::glib::asciiLowercase(path.substr(1, path.find_first_of("/?#\\", 1) - 1));
    if (!quorla::DesktopNotifications::isSitePath(path) || page == "/api" ||
        page.starts_with("/api/") || first == "signed-in" || path.find('\0') != std::string::npos) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const quorla::fuzz::FuzzInput input(data, size);
    quorla::DeepLink::bookPrefix(input.text());
    const auto url = quorla::Url::parse(input.text());
    if (!url) {
        return 0;
    }
    if (const auto path = quorla::DeepLink::path(*url)) {
        checkPage(*path);
        quorla::DeepLink::bookPrefix(*path);
    }
    return 0;
}
