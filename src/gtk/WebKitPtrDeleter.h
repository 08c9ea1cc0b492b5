#pragma once

#include <webkit/webkit.h>

#include "glib/GPtrDeleter.h"

namespace quorla::glib {

// The engine's reference-counted boxed types, so GUniquePtr can own them too.
QUORLA_GLIB_DELETER(WebKitFeatureList, webkit_feature_list_unref)
QUORLA_GLIB_DELETER(WebKitNetworkProxySettings, webkit_network_proxy_settings_free)
QUORLA_GLIB_DELETER(WebKitScriptDialog, webkit_script_dialog_unref)
QUORLA_GLIB_DELETER(WebKitSecurityOrigin, webkit_security_origin_unref)
QUORLA_GLIB_DELETER(WebKitUserScript, webkit_user_script_unref)
QUORLA_GLIB_DELETER(WebKitWebViewSessionState, webkit_web_view_session_state_unref)

}  // namespace quorla::glib
