// The file that keeps the open windows and a new window's size between runs, as the next
// launch reads it.
#include <cstdlib>
#include <string>

#include "FakePlatform.h"
#include "FuzzInput.h"
#include "core/AppDelegate.h"
#include "core/SessionFile.h"
#include "values/Zoom.h"

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorla;
    const fuzz::FuzzInput input(data, size);
    const Site site(Site::production());
    const std::string text(input.text());
    const SessionFile::Reading reading = SessionFile::read(text, site);
    check(reading.session.has_value() != (!reading.problem.empty() || reading.otherSite));
    if (reading.session) {
        const SavedSession& session = *reading.session;
        check(!session.front || *session.front < session.windows.size());
        for (const SavedWindow& window : session.windows) {
            const auto url = Url::parse(window.url);
            check(url && SessionFile::keepable(site, *url));
            check(window.zoom >= Zoom::min && window.zoom <= Zoom::max);
            check((window.frame.width == 0) == (window.frame.height == 0));
            check(window.history.size() <= SessionFile::largestHistory);
        }
        // What is read is written back as it was read.
        const auto again = SessionFile::read(SessionFile::write(session, reading.newWindow), site);
        check(again.session == session);
        check(again.newWindow == reading.newWindow);
    }
    // A new window opens at a whole size that fits on a screen, never in full screen.
    if (const auto& frame = reading.newWindow) {
        check(frame->width >= 100 && frame->width <= 32767);
        check(frame->height >= 100 && frame->height <= 32767);
        check(!frame->fullscreen);
        check(reading.problem.empty());
    }

    // A launch that finds the file opens only pages of the site, or the start page.
    fake::FakePlatform fakes;
    fakes.session.text = text;
    AppDelegate delegate(fakes.platform(), site);
    delegate.applicationDidFinishLaunching();
    fakes.windowSystem.runPosted();
    check(!delegate.windows().empty());
    for (const auto& controller : delegate.windows()) {
        const auto shown = controller->webView().url();
        check(shown && SessionFile::keepable(site, *shown));
    }
    return 0;
}
