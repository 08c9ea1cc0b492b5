#pragma once

#include <webkit/webkit.h>

#include <vector>

#include "gtk/SignalConnection.h"
#include "ports/NavigationDelegate.h"

namespace quorla::gtk {

// What the frames of a page tell the application, each kind on a script message handler of its
// own: which navigations are a frame's own, whether the file input just used takes a folder,
// and that the user went into editable text. The scripts run in every frame, in a world of their
// own that pages cannot reach, so a page cannot speak for them.
class GtkFrameReportChannel final {
public:
    // Adds the scripts and their handlers to the view's content manager, in the script world
    // named; a frame's navigations are reported to the delegate, which outlives this object.
    GtkFrameReportChannel(WebKitUserContentManager* manager, const char* world,
                          NavigationDelegate& navigation);
    GtkFrameReportChannel(const GtkFrameReportChannel&) = delete;
    GtkFrameReportChannel& operator=(const GtkFrameReportChannel&) = delete;

    // Whether the file input the user just used takes a folder. Each file chooser asks once,
    // and the next one starts without.
    bool takeFileInputTakesFolders();

private:
    static void onNavigation(WebKitUserContentManager*, JSCValue* message, gpointer self);
    static void onFileInput(WebKitUserContentManager*, JSCValue* message, gpointer self);
    static void onEditing(WebKitUserContentManager*, JSCValue* message, gpointer self);

    void listen(WebKitUserContentManager* manager, const char* world, const char* script,
                const char* handler, GCallback callback);

    NavigationDelegate& navigation_;
    bool fileInputTakesFolders_ = false;
    std::vector<SignalConnection> connections_;
};

}  // namespace quorla::gtk
