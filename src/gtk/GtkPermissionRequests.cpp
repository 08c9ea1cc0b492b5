/*
 * Answers a page's request to capture by way of the delegate. The signal handler works out the
 * page's origin and the devices wanted, wraps the request in a shared holder and passes all this
 * on with a callback. The callback may run after the handler has returned, and settles the request
 * through that holder.
 */
#include "gtk/GtkPermissionRequests.h"

#include <memory>
#include <string>

#include "glib/GUniquePtr.h"
#include "gtk/GtkHeldRequest.h"
#include "gtk/WebKitPtrDeleter.h"

namespace quorla::gtk {

GtkPermissionRequests::GtkPermissionRequests(WebKitWebView* view, PageUIDelegate& ui)
    : ui_(ui),
      permissionRequest_(view, "permission-request", G_CALLBACK(onPermissionRequest), this) {}

gboolean GtkPermissionRequests::onPermissionRequest(WebKitWebView* view,
                                                    WebKitPermissionRequest* request,
                                                    gpointer self) {
    // Display capture arrives as a user media request too, so it passes this test along with
    // camera and microphone.
    if (!WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(request)) {
        return FALSE;  // the engine's default for everything else
    }
    // WebKitGTK does not say which frame asks; frames of other origins are refused by the
    // engine unless the page delegated the camera to them, so the page's origin decides.
    const char* uri = webkit_web_view_get_uri(view);
    const glib::GUniquePtr<WebKitSecurityOrigin> origin(
        uri != nullptr ? webkit_security_origin_new_for_uri(uri) : nullptr);
    // Protocol and host fall back to empty strings when the view has no address or the origin
    // lacks that part; a file page, for example, has no host. The delegate is asked even then, and
    // must cope with empty values. The port is not passed on.
    const std::string protocol =
        origin && webkit_security_origin_get_protocol(origin.get()) != nullptr
            ? webkit_security_origin_get_protocol(origin.get())
            : "";
    const std::string host = origin && webkit_security_origin_get_host(origin.get()) != nullptr
                                 ? webkit_security_origin_get_host(origin.get())
                                 : "";
    auto* media = WEBKIT_USER_MEDIA_PERMISSION_REQUEST(request);
    // One request can want several devices at once, and the single answer covers them all.
    const MediaDevices devices{webkit_user_media_permission_is_for_video_device(media) != FALSE,
                               webkit_user_media_permission_is_for_audio_device(media) != FALSE,
                               webkit_user_media_permission_is_for_display_device(media) != FALSE};
    // Unanswered, the request is denied.
    auto held =
        std::make_shared<GtkHeldRequest<WebKitPermissionRequest, webkit_permission_request_deny>>(
            request);
    static_cast<GtkPermissionRequests*>(self)->ui_.webViewRequestMediaCapture(
        protocol, host, devices, [held](bool allowed) {
            if (allowed) {
                webkit_permission_request_allow(held->request());
            } else {
                webkit_permission_request_deny(held->request());
            }
            // Comes after the request was allowed or denied, so the holder does not count it as
            // unanswered.
            held->answered();
        });
    // Claims the request, which keeps the engine from applying its default while the answer is
    // pending.
    return TRUE;
}

}  // namespace quorla::gtk
