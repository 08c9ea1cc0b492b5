#pragma once

#include <gio/gio.h>

namespace quorla::gtk {

// How windows and pages are drawn. On a machine without a GPU, OpenGL is a software
// rasteriser: compositing through it costs each window and page process tens of megabytes and
// the first window a second of start-up, while drawing on the CPU directly costs neither. So
// where there is no GPU both the toolkit and the engine draw on the CPU; with a GPU, both keep
// their defaults. A renderer the user chose (GSK_RENDERER) is always kept.
class GtkRendering {
public:
    // Must run before GTK starts: the toolkit picks its renderer once.
    static void chooseBeforeStartup();
    // Whether page content is composited with the GPU.
    static bool gpuCompositing();
    // Applications we start (the user's browser) choose their own way of drawing.
    static void keepOwnChoiceFrom(GAppLaunchContext* context);

private:
    static bool hasGpu();
    static inline bool choseToolkitRenderer_ = false;
};

}  // namespace quorla::gtk
