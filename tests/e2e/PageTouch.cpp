/*
 * Gives a page one press from the user. With X11 the press goes through the real pointer and the
 * call returns only once the page's script has recorded it; otherwise the controller is told
 * directly, with nothing to wait for.
 */
#include "PageTouch.h"

#include <stdexcept>

#include "MainLoop.h"
#include "StudioHarness.h"

namespace quorla::e2e {

void touchPage(StudioWindowController& controller, const std::string& elementId) {
    if (StudioHarness::onX11()) {
        StudioHarness::bringToFront(controller);
        // Set up before the click, or the press could pass unrecorded; resetting the flag keeps an
        // earlier touch from counting.
        StudioHarness::evaluate(controller,
                                "window.seenPress = false; addEventListener('mousedown', () => "
                                "{ window.seenPress = true; }, {capture: true, once: true}); ''");
        StudioHarness::pointerClick(controller, elementId);
        // Through the view to the page: the view has seen it once the page has.
        const bool seen = waitUntil([&] {
            return StudioHarness::evaluate(controller, "String(window.seenPress)") == "true";
        });
        if (!seen) {
            throw std::runtime_error("the page did not see the click on #" + elementId);
        }
    } else {
        controller.webViewUserTouchedPage();
    }
}

}  // namespace quorla::e2e
