#include "gtk/GtkBridgeChannel.h"

#include <string>

#include "core/Bridge.h"
#include "glib/GUniquePtr.h"
#include "gtk/WebKitPtrDeleter.h"

namespace quorla::gtk {
namespace {

// The bridge's own world: the only place that can reach the native handler.
constexpr const char* bridgeWorld = "quorla-bridge";

}  // namespace

GtkBridgeChannel::GtkBridgeChannel(WebKitUserContentManager* manager,
                                   ScriptMessageHandler& messages)
    : messages_(messages) {
    // The page script gives the page its frozen object; the relay, in a world of its
    // own and in the top frame only, passes the calls on. Frames and the page's own
    // scripts never get the handler, so every message comes from the top frame.
    const std::string pageScript = Bridge::pageScript();
    const glib::GUniquePtr<WebKitUserScript> page(
        webkit_user_script_new(pageScript.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr));
    webkit_user_content_manager_add_script(manager, page.get());
    const std::string relayScript = Bridge::relayScript();
    const glib::GUniquePtr<WebKitUserScript> relay(webkit_user_script_new_for_world(
        relayScript.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
        WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, bridgeWorld, nullptr, nullptr));
    webkit_user_content_manager_add_script(manager, relay.get());
    const std::string handler(Bridge::handlerName);
    webkit_user_content_manager_register_script_message_handler(manager, handler.c_str(),
                                                                bridgeWorld);
    bridgeMessage_ = SignalConnection(manager, ("script-message-received::" + handler).c_str(),
                                      G_CALLBACK(onBridgeMessage), this);
}

void GtkBridgeChannel::onBridgeMessage(WebKitUserContentManager*, JSCValue* message,
                                       gpointer self) {
    if (!jsc_value_is_string(message)) {
        return;
    }
    const glib::GUniquePtr<char> text(jsc_value_to_string(message));
    for (const ScriptMessage& call : Bridge::relayedMessages(text ? text.get() : "")) {
        static_cast<GtkBridgeChannel*>(self)->messages_.webViewDidReceiveScriptMessage(call);
    }
}

}  // namespace quorla::gtk
