#include "core/Bridge.h"

#include <glib.h>

#include <nlohmann/json.hpp>

#include "config/StudioConfig.h"

namespace quorla::Bridge {

std::string appVersion() {
    return config::version.empty() ? std::string("dev") : std::string(config::version);
}

std::string jsonString(std::string_view text) {
    std::string written;
    try {
        written = nlohmann::json::array({std::string(text)}).dump();
    } catch (const nlohmann::json::exception&) {
        written = "[\"\"]";  // not valid UTF-8
    }
    // The platform writer escapes the solidus too; keep the text the same everywhere.
    std::string escaped;
    for (const char c : written) {
        if (c == '/') {
            escaped += "\\/";
        } else {
            escaped.push_back(c);
        }
    }
    return escaped.substr(1, escaped.size() - 2);
}

std::string pageScript() {
    return pageScript(appVersion());
}

std::string pageScript(std::string_view applicationVersion) {
    return std::string(R"JS((() => {
  if (window.quorlaNative) return;
  const relay = EventTarget.prototype.dispatchEvent.bind(document);
  const Message = CustomEvent;
  const encode = JSON.stringify;
  const post = (type, payload) => relay(new Message(")JS") +
           std::string(messageEvent) +
           R"JS(", { detail: encode({ type, payload: payload ?? null }) }));
  window.quorlaNative = Object.freeze({
    platform: ")JS" +
           std::string(platform) +
           R"JS(",
    version: )JS" +
           std::to_string(Bridge::version) +
           ",\n    appVersion: " + jsonString(applicationVersion) + R"JS(,
    notify: (title, body, path) => post("notify", { title: String(title ?? ""), body: String(body ?? ""), path: typeof path === "string" ? path : null }),
    setBadge: (text) => post("setBadge", { text: text == null ? "" : String(text) }),
    setMenu: (menus) => post("setMenu", { menus: Array.isArray(menus) ? menus : [] }),
    openExternal: (url) => post("openExternal", { url: String(url ?? "") }),
    setUndo: (labels) => post("setUndo", { undo: typeof labels?.undo === "string" ? labels.undo : null, redo: typeof labels?.redo === "string" ? labels.redo : null }),
    setTitlebar: (mode) => post("setTitlebar", { integrated: mode === "integrated" }),
    startWindowDrag: () => post("startWindowDrag"),
    titleBarDoubleClick: () => post("titleBarDoubleClick"),
  });
})();)JS";
}

std::string relayScript() {
    return std::string(R"JS((() => {
  const handler = window.webkit.messageHandlers.)JS") +
           std::string(handlerName) + R"JS(;
  document.addEventListener(")JS" +
           std::string(messageEvent) +
           R"JS(", (event) => {
    if (typeof event.detail !== "string") return;
    handler.postMessage({
      body: event.detail,
      top: window === window.top,
      protocol: location.protocol.replace(/:$/, ""),
      host: location.hostname,
    });
  });
})();)JS";
}

}  // namespace quorla::Bridge
