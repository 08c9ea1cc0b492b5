/*
 * Turns the signals of one WebKitDownload into calls on a delegate that is held weakly and may
 * therefore go at any time. The constructor connects the static handlers with the port as their
 * user data, and a handler locks the delegate before it calls it. WebKit emits "finished" after
 * "failed" as well, so failed_ keeps a failed download from being reported a second time as
 * finished, while ended_ tells the destructor whether there is still something to cancel.
 */
#include "gtk/GtkDownloadPort.h"

namespace quorla::gtk {

GtkDownloadPort::GtkDownloadPort(WebKitDownload* download)
    : download_(glib::GObjectRef<WebKitDownload>::ref(download)) {
    connections_.emplace_back(download, "decide-destination", G_CALLBACK(onDecideDestination),
                              this);
    connections_.emplace_back(download, "received-data", G_CALLBACK(onReceived), this);
    connections_.emplace_back(download, "failed", G_CALLBACK(onFailed), this);
    connections_.emplace_back(download, "finished", G_CALLBACK(onFinished), this);
}

GtkDownloadPort::~GtkDownloadPort() {
    // The handlers go first: cancelling makes WebKit report a failure, which must not reach a port
    // that is being destroyed.
    connections_.clear();
    if (!ended_) {
        webkit_download_cancel(download_.get());
    }
}

void GtkDownloadPort::attach(const std::shared_ptr<DownloadDelegate>& delegate) {
    delegate_ = delegate;
}

void GtkDownloadPort::setDestination(const std::string& path) {
    webkit_download_set_destination(download_.get(), path.c_str());
}

std::string GtkDownloadPort::url() const {
    WebKitURIRequest* request = webkit_download_get_request(download_.get());
    const char* uri = request != nullptr ? webkit_uri_request_get_uri(request) : nullptr;
    return uri != nullptr ? uri : "";
}

void GtkDownloadPort::cancel() {
    webkit_download_cancel(download_.get());
}

gboolean GtkDownloadPort::onDecideDestination(WebKitDownload*, char* suggested, gpointer self) {
    auto* port = static_cast<GtkDownloadPort*>(self);
    const auto delegate = port->delegate_.lock();
    if (!delegate) {
        // Without a delegate no one would ever name a destination, and the download would stay
        // waiting for one.
        webkit_download_cancel(port->download_.get());
        return TRUE;
    }
    // Answered later, once the user has chosen where to save it.
    delegate->decideDestination(suggested != nullptr ? suggested : "");
    // TRUE keeps WebKit's default handler from picking a destination; the download waits for
    // setDestination() or cancel().
    return TRUE;
}

std::optional<std::uint64_t> GtkDownloadPort::announcedLength() const {
    WebKitURIResponse* response = webkit_download_get_response(download_.get());
    if (response == nullptr) {
        return std::nullopt;
    }
    // A compressed body is announced at its compressed length, not the saved one.
    if (SoupMessageHeaders* headers = webkit_uri_response_get_http_headers(response)) {
        const char* encoding = soup_message_headers_get_one(headers, "Content-Encoding");
        // With gzip, 1000 announced bytes may become 4000 saved ones, and progress measured
        // against 1000 would pass 100%.
        if (encoding != nullptr && g_ascii_strcasecmp(encoding, "identity") != 0) {
            return std::nullopt;
        }
    }
    const guint64 length = webkit_uri_response_get_content_length(response);
    // WebKit gives 0 when no length was announced, so 0 means unknown here, even for an empty
    // file.
    return length > 0 ? std::optional<std::uint64_t>(length) : std::nullopt;
}

void GtkDownloadPort::onReceived(WebKitDownload* download, guint64, gpointer self) {
    auto* port = static_cast<GtkDownloadPort*>(self);
    const auto delegate = port->delegate_.lock();
    if (!delegate) {
        return;
    }
    // The signal's own number is the size of the latest chunk; the delegate gets the total so far.
    delegate->progressed(webkit_download_get_received_data_length(download),
                         port->announcedLength());
}

void GtkDownloadPort::onFailed(WebKitDownload*, GError* error, gpointer self) {
    auto* port = static_cast<GtkDownloadPort*>(self);
    // Set before the delegate is called and whether or not there is one, as "finished" follows and
    // reads it.
    port->failed_ = true;
    port->ended_ = true;
    if (const auto delegate = port->delegate_.lock()) {
        delegate->failed(
            g_error_matches(error, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER),
            error->message);
    }
}

void GtkDownloadPort::onFinished(WebKitDownload*, gpointer self) {
    auto* port = static_cast<GtkDownloadPort*>(self);
    port->ended_ = true;
    const auto delegate = port->delegate_.lock();
    if (delegate && !port->failed_) {
        delegate->finished(webkit_download_get_received_data_length(port->download_.get()),
                           port->announcedLength());
    }
}

}  // namespace quorla::gtk
