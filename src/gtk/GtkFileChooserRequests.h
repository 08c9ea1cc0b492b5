#pragma once

// A page's file input asks for files; the studio's open panel chooses them.

#include <webkit/webkit.h>

#include "gtk/SignalConnection.h"
#include "ports/PageUIDelegate.h"

namespace quorla::gtk {

class GtkFrameReportChannel;

// Hands each of the page's requests for files to the core, and gives the page the files chosen
// or, when none are, cancels the request.
class GtkFileChooserRequests final {
public:
    // The frame reports tell whether the input takes a folder. Both outlive this object.
    GtkFileChooserRequests(WebKitWebView* view, PageUIDelegate& ui,
                           GtkFrameReportChannel& frameReports);
    GtkFileChooserRequests(const GtkFileChooserRequests&) = delete;
    GtkFileChooserRequests& operator=(const GtkFileChooserRequests&) = delete;

private:
    static gboolean onFileChooser(WebKitWebView*, WebKitFileChooserRequest* request, gpointer self);

    PageUIDelegate& ui_;
    GtkFrameReportChannel& frameReports_;
    SignalConnection fileChooser_;
};

}  // namespace quorla::gtk
