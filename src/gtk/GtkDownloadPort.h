#pragma once

#include <webkit/webkit.h>

#include <memory>
#include <vector>

#include "glib/GObjectRef.h"
#include "gtk/SignalConnection.h"
#include "ports/DownloadDelegate.h"
#include "ports/DownloadPort.h"

namespace quorla::gtk {

// A WebKitDownload, reporting to its delegate until it ends. The delegate owns the port
// and the port only follows the delegate: a download its delegate let go of before it
// ended is cancelled, since no one is left to finish it.
class GtkDownloadPort final : public DownloadPort {
public:
    explicit GtkDownloadPort(WebKitDownload* download);
    ~GtkDownloadPort() override;
    GtkDownloadPort(const GtkDownloadPort&) = delete;
    GtkDownloadPort& operator=(const GtkDownloadPort&) = delete;

    void attach(const std::shared_ptr<DownloadDelegate>& delegate);

    void setDestination(const std::string& path) override;
    void cancel() override;
    std::string url() const override;

private:
    std::optional<std::uint64_t> announcedLength() const;
    static gboolean onDecideDestination(WebKitDownload*, char* suggested, gpointer self);
    static void onReceived(WebKitDownload*, guint64, gpointer self);
    static void onFailed(WebKitDownload*, GError* error, gpointer self);
    static void onFinished(WebKitDownload*, gpointer self);

    glib::GObjectRef<WebKitDownload> download_;
    std::weak_ptr<DownloadDelegate> delegate_;
    bool failed_ = false;
    bool ended_ = false;
    std::vector<SignalConnection> connections_;
};

}  // namespace quorla::gtk
