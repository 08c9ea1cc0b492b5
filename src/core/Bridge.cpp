/*
 * Builds the two scripts that carry a page's calls out and decodes what the second one posts. The
 * script from pageScript() turns each call into a JSON text and dispatches it on the document as a
 * DOM event; the script from relayScript() listens for that event, gathers the texts and posts
 * them as one string. relayedMessages() splits that string back into one ScriptMessage per call,
 * with its body still unparsed. Sender and reader share no schema, so a change to the layout in
 * relayScript() needs the same change in relayedMessages().
 */
#include "core/Bridge.h"

#include <glib.h>

#include <nlohmann/json.hpp>
#include <utility>

#include "config/StudioConfig.h"
#include "core/BridgeJson.h"
#include "values/Url.h"

namespace quorla::Bridge {

std::string appVersion(std::string_view buildVersion) {
    return buildVersion.empty() ? std::string("dev") : std::string(buildVersion);
}

std::string appVersion() {
    return appVersion(config::version);
}

// The text is written as a one-element array and the two brackets are cut off at the end: a/b
// becomes ["a\/b"] and then "a\/b".
std::string jsonString(std::string_view text) {
    std::string written;
    try {
        written = nlohmann::json::array({std::string(text)}).dump();
    } catch (const nlohmann::json::exception&) {
        // dump() throws on invalid UTF-8. The fallback keeps its brackets because the final substr
        // removes one character at each end, leaving an empty literal.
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
    // The dispatcher, CustomEvent and JSON.stringify are captured at the start, so a page that
    // replaces them later does not change how calls go out. A second run in the same document
    // returns at once and keeps the first object. The event name and platform are inserted as they
    // stand, so neither may hold a quote or backslash; the application version goes through
    // jsonString().
    return std::string(R"JS((() => {
  if (window.quorlaNative) return;
  const relay = EventTarget.prototype.dispatchEvent.bind(document);
  const Message = CustomEvent;
  const encode = JSON.stringify;
  // Nothing is returned to the page: the call only goes out.
  const post = (type, payload) => {
    relay(new Message(")JS") +
           std::string(messageEvent) +
           R"JS(", { detail: encode({ type, payload: payload ?? null }) }));
  };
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
    // push() returns the new length, so only the call that finds the queue empty schedules a
    // flush: three calls in a row give one microtask and one post with three elements. Each
    // element is itself a JSON text, so the batch is encoded twice. The handler name is inserted
    // after a dot and must be a valid JavaScript identifier.
    return std::string(R"JS((() => {
  const handler = window.webkit.messageHandlers.)JS") +
           std::string(handlerName) + R"JS(;
  // The sender is the document's security origin, not its address: a sandboxed page of the site
  // has an opaque origin ("null") and is no longer the site's, while a blob: document the site
  // made is. A document keeps its origin for life (same-document navigations keep it), so it is
  // read once, not on every message of a burst.
  // The calls of one task go across together, as one string: each crossing costs the page
  // more than everything else a call does.
  const sender = (window === window.top ? "top" : "frame") + "\n" + self.origin + "\n";
  const queue = [];
  const flush = () => {
    handler.postMessage(sender + JSON.stringify(queue));
    queue.length = 0;
  };
  document.addEventListener(")JS" +
           std::string(messageEvent) +
           R"JS(", (event) => {
    if (typeof event.detail !== "string") return;
    if (queue.push(event.detail) === 1) queueMicrotask(flush);
  });
})();)JS";
}

namespace {

// Scheme and host of an origin as `self.origin` writes it ("https://quorla.com:8443"); both empty
// for an opaque origin ("null") or anything else that is not an origin.
std::pair<std::string, std::string> originParts(std::string_view origin) {
    const auto url = Url::parse(origin);
    if (!url || !url->host() || url->host()->empty() || !url->encodedPath().empty() ||
        url->query() || url->fragment()) {
        return {};
    }
    return {url->scheme(), *url->host()};
}

}  // namespace

std::vector<ScriptMessage> relayedMessages(std::string_view text) {
    std::string_view fields[2];
    // Each pass cuts one line off the front, so after the loop the text holds just the JSON array.
    for (auto& field : fields) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) {
            return {};
        }
        field = text.substr(0, end);
        text.remove_prefix(end + 1);
    }
    if (fields[0] != "top" && fields[0] != "frame") {
        return {};
    }
    // A failed origin does not end the reading: its messages are still returned, with both parts
    // empty, and BridgeHandler::didReceive() drops them.
    const auto [protocol, host] = originParts(fields[1]);
    const nlohmann::json bodies = BridgeJson::parse(text);
    if (!bodies.is_array()) {
        return {};
    }
    std::vector<ScriptMessage> messages;
    messages.reserve(bodies.size());
    for (const auto& body : bodies) {
        // An element that is not a string is skipped alone, so ["{}", 5] still yields one message.
        if (body.is_string()) {
            messages.push_back({fields[0] == "top", protocol, host, body.get<std::string>()});
        }
    }
    return messages;
}

}  // namespace quorla::Bridge
