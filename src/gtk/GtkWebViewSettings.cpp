#include "gtk/GtkWebViewSettings.h"

#include "glib/GUniquePtr.h"
#include "gtk/GtkRendering.h"
#include "gtk/WebKitPtrDeleter.h"

namespace quorla::gtk {

glib::GObjectRef<WebKitSettings> GtkWebViewSettings::make(const WebViewConfig& config) {
    auto settings = glib::GObjectRef<WebKitSettings>::adopt(webkit_settings_new());
    webkit_settings_set_user_agent_with_application_details(
        settings.get(), config.applicationName.c_str(), config.applicationVersion.c_str());
    webkit_settings_set_enable_fullscreen(settings.get(), config.elementFullscreen);
    webkit_settings_set_enable_developer_extras(settings.get(), config.inspectable);
    webkit_settings_set_enable_media_stream(settings.get(), config.mediaStream);
    if (!GtkRendering::gpuCompositing()) {
        webkit_settings_set_hardware_acceleration_policy(settings.get(),
                                                         WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    }
    // Pinch zoom has no switch in WebKitGTK: pages can always be magnified.
    // The frame reports need the page's "navigate" event: only through it can a navigation
    // that a script starts be told apart, main frame or embedded frame, before its request
    // leaves. WebKitGTK 2.50 has the Navigation API but leaves it off by default.
    enableFeature(settings.get(), "NavigationAPI");
    // A book's drafts are written while offline: the site keeps them in the origin private
    // file system and asks how much room is left, which 2.50 leaves off. The file handles'
    // createWritable() needs the access handles as well as the writable streams; the quota is
    // the engine's own (1000 MiB an origin), as the network session cannot set it.
    for (const char* storage : {"StorageAPI", "StorageAPIEstimate", "FileSystem",
                                "FileSystemWritableStream", "AccessHandle"}) {
        enableFeature(settings.get(), storage);
    }
    return settings;
}

void GtkWebViewSettings::enableFeature(WebKitSettings* settings, const char* identifier) {
    const glib::GUniquePtr<WebKitFeatureList> features(webkit_settings_get_all_features());
    for (gsize i = 0; i < webkit_feature_list_get_length(features.get()); ++i) {
        WebKitFeature* feature = webkit_feature_list_get(features.get(), i);
        if (g_strcmp0(webkit_feature_get_identifier(feature), identifier) == 0) {
            webkit_settings_set_feature_enabled(settings, feature, TRUE);
        }
    }
}

}  // namespace quorla::gtk
