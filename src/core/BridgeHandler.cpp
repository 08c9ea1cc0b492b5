/*
 * Turns one script message from a page into a call on its window's page state or web view, the
 * desktop or the log. didReceive tests the frame, the origin and the JSON shape in that order, so
 * the body of a sender that is not heard is never parsed, and then picks a branch by the text of
 * "type". The helpers test each field's type before they read it, because the JSON library's get
 * throws on a mismatch. Nothing is remembered from one message to the next.
 */
#include "core/BridgeHandler.h"

#include <nlohmann/json.hpp>

#include "core/BridgeJson.h"
#include "core/StudioMenus.h"

namespace quorla {
namespace {

using Json = nlohmann::json;

std::string textOr(const Json& payload, const char* key, std::string fallback) {
    const auto found = payload.find(key);
    return found != payload.end() && found->is_string() ? found->get<std::string>() : fallback;
}

// Keeps an absent text apart from an empty one: {"undo": ""} gives an empty string, while a
// missing or null "undo" gives none.
std::optional<std::string> optionalText(const Json& payload, const char* key) {
    const auto found = payload.find(key);
    if (found == payload.end() || !found->is_string()) {
        return std::nullopt;
    }
    return found->get<std::string>();
}

void openExternal(const Json& payload, const BridgeHandler::Target& target) {
    const auto url = Url::parse(textOr(payload, "url", ""));
    // Other schemes stop here, so a page cannot have a file: URL or another application's link
    // opened on the desktop.
    if (url && (url->scheme() == "http" || url->scheme() == "https")) {
        target.desktop.openExternal(*url);
    }
}

void setMenu(const Json& payload, const BridgeHandler::Target& target) {
    const auto menus = payload.find("menus");
    if (menus == payload.end() || !menus->is_array()) {
        return;
    }
    // When nothing is decoded, the menus set earlier stay in place.
    if (auto decoded = StudioMenus::decode(*menus)) {
        target.page.setMenus(std::move(*decoded));
    }
}

}  // namespace

void BridgeHandler::didReceive(const ScriptMessage& message, const Target& target) {
    if (!message.isMainFrame) {
        return;
    }
    // An opaque origin, such as a sandboxed page's, comes without a host and is no site's.
    if (message.originProtocol.empty() || message.originHost.empty()) {
        return;
    }
    const std::string& host = message.originHost;
    const auto origin = Url::parse(message.originProtocol + "://" +
                                   (host.find(':') != std::string::npos ? "[" + host + "]" : host));
    if (!origin || !target.site.isStudio(origin)) {
        return;
    }
    const Json body = BridgeJson::parse(message.body);
    // A text that did not parse comes back as a discarded value, which is no object either and
    // ends here without an exception.
    if (!body.is_object()) {
        return;
    }
    const auto typeField = body.find("type");
    if (typeField == body.end() || !typeField->is_string()) {
        return;
    }
    const std::string type = typeField->get<std::string>();
    const auto payloadField = body.find("payload");
    static const Json noPayload = Json::object();
    const Json& payload =
        payloadField != body.end() && payloadField->is_object() ? *payloadField : noPayload;

    if (type == "notify") {
        DesktopNotifications::post(textOr(payload, "title", ""), textOr(payload, "body", ""),
                                   optionalText(payload, "path"), target.notifications);
    } else if (type == "setBadge") {
        target.page.setBadge(textOr(payload, "text", ""));
    } else if (type == "setTitlebar") {
        const auto integrated = payload.find("integrated");
        // Only a JSON true counts: 1, "true" and a missing field all read as false.
        target.page.setTitlebar(integrated != payload.end() && integrated->is_boolean() &&
                                integrated->get<bool>());
    } else if (type == "startWindowDrag") {
        target.webView.dragWindow();
    } else if (type == "titleBarDoubleClick") {
        target.webView.titleBarDoubleClick();
    } else if (type == "openExternal") {
        openExternal(payload, target);
    } else if (type == "setUndo") {
        target.page.setUndoLabels(optionalText(payload, "undo"), optionalText(payload, "redo"));
    } else if (type == "setMenu") {
        setMenu(payload, target);
    } else {
        target.log.log("Quorla bridge: unknown message " + type);
    }
}

}  // namespace quorla
