/*
 * Looks for a GPU once and bases the drawing choices on the answer. The toolkit's choice is made
 * through the environment, and a flag remembers that it was made here, so that it can be taken out
 * again for launched applications.
 */
#include "gtk/GtkRendering.h"

#include <glib.h>

#include <cstring>

namespace quorla::gtk {

bool GtkRendering::hasGpu() {
    // Every GPU driver, whatever its vendor, offers a DRM render node.
    static const bool found = [] {
        GDir* devices = g_dir_open("/dev/dri", 0, nullptr);
        if (devices == nullptr) {
            return false;
        }
        bool renderNode = false;
        while (const char* name = g_dir_read_name(devices)) {
            if (std::strncmp(name, "renderD", 7) == 0) {
                renderNode = true;
                break;
            }
        }
        g_dir_close(devices);
        return renderNode;
    }();
    return found;
}

void GtkRendering::chooseBeforeStartup() {
    if (!hasGpu() && g_getenv("GSK_RENDERER") == nullptr) {
        // The flag is set only along with the variable, so a value the user set is still passed on
        // to launched applications.
        g_setenv("GSK_RENDERER", "cairo", TRUE);
        choseToolkitRenderer_ = true;
    }
}

void GtkRendering::keepOwnChoiceFrom(GAppLaunchContext* context) {
    if (choseToolkitRenderer_ && context != nullptr) {
        g_app_launch_context_unsetenv(context, "GSK_RENDERER");
    }
}

bool GtkRendering::gpuCompositing() {
    return hasGpu();
}

}  // namespace quorla::gtk
