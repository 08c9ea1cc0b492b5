// Any URL a window meets, classified against the site: its route, whether it stays in the
// window, whether it is the site's, and whether it starts a provider sign-in.
#include "FuzzInput.h"
#include "core/DesktopSignIn.h"
#include "core/Site.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const quorla::fuzz::FuzzInput input(data, size);
    static const quorla::Site site(quorla::Site::production());
    const auto url = quorla::Url::parse(input.text());
    site.isStudio(url);
    site.staysInApp(url);
    quorla::DesktopSignIn::handles(site, url);
    if (url) {
        site.route(*url);
    }
    return 0;
}
