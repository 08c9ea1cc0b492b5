/*
 * Answers WebKit's file chooser signal by passing the request to the UI delegate as an open panel.
 * The request is held by the panel's callback, so the answer may come after the signal handler has
 * returned. Chosen paths go back to WebKit; any path that returns early leaves the request to be
 * cancelled.
 */
#include "gtk/GtkFileChooserRequests.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/FolderContents.h"
#include "gtk/GtkFrameReportChannel.h"
#include "gtk/GtkHeldRequest.h"

namespace quorla::gtk {

GtkFileChooserRequests::GtkFileChooserRequests(WebKitWebView* view, PageUIDelegate& ui,
                                               GtkFrameReportChannel& frameReports)
    : ui_(ui),
      frameReports_(frameReports),
      fileChooser_(view, "run-file-chooser", G_CALLBACK(onFileChooser), this) {}

gboolean GtkFileChooserRequests::onFileChooser(WebKitWebView*, WebKitFileChooserRequest* request,
                                               gpointer self) {
    auto* requests = static_cast<GtkFileChooserRequests*>(self);
    DialogPort::OpenPanel panel;
    panel.multiple = webkit_file_chooser_request_get_select_multiple(request);
    panel.directories = requests->frameReports_.takeFileInputTakesFolders();
    // Unanswered, the request is cancelled: the page gets no files.
    auto held = std::make_shared<
        GtkHeldRequest<WebKitFileChooserRequest, webkit_file_chooser_request_cancel>>(request);
    requests->ui_.webViewRunOpenPanel(
        panel, [held, directories =
                          panel.directories](const std::optional<std::vector<std::string>>& paths) {
            if (!paths || paths->empty()) {
                return;  // cancelled when released
            }
            // The sandboxed page process cannot see into the user's folders, so it is given
            // their files instead of the folder.
            const std::vector<std::string> chosen =
                directories ? FolderContents::files(*paths) : *paths;
            // Folders were chosen but yielded no files, so this ends like a dismissed panel.
            if (chosen.empty()) {
                return;
            }
            // WebKit takes a null-terminated array: two paths make three entries. The pointers
            // borrow from chosen, which must stay unchanged until the call below.
            std::vector<const char*> files;
            for (const auto& path : chosen) {
                files.push_back(path.c_str());
            }
            files.push_back(nullptr);
            webkit_file_chooser_request_select_files(held->request(), files.data());
            held->answered();
        });
    // TRUE tells WebKit the request is handled, which keeps its own default chooser from opening
    // too.
    return TRUE;
}

}  // namespace quorla::gtk
