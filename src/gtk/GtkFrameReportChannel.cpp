/*
 * Injects three scripts into the frames of a page and turns the messages they post into calls and
 * state on the application's side. Navigation reports are checked, parsed and passed to the
 * delegate at once. The file input report is only stored, until takeFileInputTakesFolders reads
 * and clears it. The editing report goes straight to GtkSpellChecking and touches nothing in this
 * object.
 */
#include "gtk/GtkFrameReportChannel.h"

#include <string>
#include <utility>

#include "glib/GObjectRef.h"
#include "glib/GUniquePtr.h"
#include "gtk/GtkSpellChecking.h"
#include "gtk/WebKitPtrDeleter.h"
#include "values/FrameReport.h"

namespace quorla::gtk {
namespace {

// These names are spelled out again inside the scripts, as in messageHandlers.quorlaFileInput.
// Change both together, or the script posts to a handler that does not exist and the report is
// lost.
constexpr const char* navigationHandler = "quorlaFrameNavigation";
constexpr const char* fileInputHandler = "quorlaFileInput";
constexpr const char* editingHandler = "quorlaEditing";

// WebKitGTK does not tell which frame a navigation is for. The frame itself knows: this
// script reports its own navigations, and the clicks and form submissions that cause them,
// before the engine asks. Whether it runs in the top document is worked out here too, out of
// the page's reach; a frame never reports what it aims at another frame or at the window.
constexpr const char* navigationScript = R"JS(
(() => {
  const topDocument = window === window.top;
  const post = (href, target, download) => {
    const own = !target || target === "_self" ||
      (topDocument && (target === "_top" || target === "_parent"));
    if (!own && !download) return;
    window.webkit.messageHandlers.quorlaFrameNavigation.postMessage(
      { href: String(href), top: topDocument, download });
  };
  // The engine does not pass the download attribute on either.
  const onClick = (event) => {
    const link = event.target instanceof Element ? event.target.closest("a[href], area[href]") : null;
    if (link) post(link.href, link.target, link.hasAttribute("download"));
  };
  document.addEventListener("click", onClick, true);
  document.addEventListener("auxclick", onClick, true);
  // Every navigation of this frame, scripted ones included, before the engine asks about it.
  if (typeof navigation !== "undefined") {
    navigation.addEventListener("navigate", (event) => {
      if (!event.hashChange) post(event.destination.url, "", event.downloadRequest !== null);
    });
  }
  document.addEventListener("submit", (event) => {
    const form = event.target;
    if (form instanceof HTMLFormElement) post(form.action, form.target, false);
  }, true);
})();
)JS";

// The engine's file chooser request does not say whether the input takes a folder.
constexpr const char* fileInputScript = R"JS(
document.addEventListener("click", (event) => {
  const target = event.target instanceof Element ? event.target : null;
  const input = target?.closest("input[type=file]") ?? target?.closest("label")?.control;
  if (input instanceof HTMLInputElement && input.type === "file") {
    window.webkit.messageHandlers.quorlaFileInput.postMessage(input.hasAttribute("webkitdirectory"));
  }
}, true);
)JS";

// The first time the user goes into editable text: spelling is needed from then on.
constexpr const char* editingScript = R"JS(
(() => {
  const editingBegan = (event) => {
    const target = event.target instanceof Element ? event.target : null;
    const editable = target && (target.isContentEditable || target instanceof HTMLTextAreaElement ||
      (target instanceof HTMLInputElement && /^(text|search|email|url|)$/.test(target.type)));
    if (!editable) return;
    document.removeEventListener("focusin", editingBegan, true);
    window.webkit.messageHandlers.quorlaEditing.postMessage(true);
  };
  document.addEventListener("focusin", editingBegan, true);
})();
)JS";

// A missing property reads as undefined, which is not a boolean, so it counts as false. The type
// check comes first because JavaScript conversion would turn a string such as "false" into true.
bool booleanProperty(JSCValue* object, const char* name) {
    const auto value =
        glib::GObjectRef<JSCValue>::adopt(jsc_value_object_get_property(object, name));
    return jsc_value_is_boolean(value.get()) && jsc_value_to_boolean(value.get());
}

}  // namespace

GtkFrameReportChannel::GtkFrameReportChannel(WebKitUserContentManager* manager, const char* world,
                                             NavigationDelegate& navigation)
    : navigation_(navigation) {
    listen(manager, world, navigationScript, navigationHandler, G_CALLBACK(onNavigation));
    listen(manager, world, fileInputScript, fileInputHandler, G_CALLBACK(onFileInput));
    listen(manager, world, editingScript, editingHandler, G_CALLBACK(onEditing));
}

// Script and handler must be given the same world: a handler registered in one world is not
// visible to scripts running in another. The two null lists put no limit on which addresses the
// script runs at.
void GtkFrameReportChannel::listen(WebKitUserContentManager* manager, const char* world,
                                   const char* script, const char* handler, GCallback callback) {
    const glib::GUniquePtr<WebKitUserScript> user(webkit_user_script_new_for_world(
        script, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START,
        world, nullptr, nullptr));
    webkit_user_content_manager_add_script(manager, user.get());
    webkit_user_content_manager_register_script_message_handler(manager, handler, world);
    // The signal's detail is the handler name, as in "script-message-received::quorlaEditing", so
    // a callback gets only its own script's messages. The callbacks are handed this object's
    // address, so it has to stay where it is while they are connected.
    connections_.emplace_back(manager, (std::string("script-message-received::") + handler).c_str(),
                              callback, this);
}

bool GtkFrameReportChannel::takeFileInputTakesFolders() {
    // Reads and resets in one step, so a folder answer cannot carry over to a later chooser; a
    // second call without a new click gives false.
    return std::exchange(fileInputTakesFolders_, false);
}

// One link click can arrive here twice, from the script's click listener and from its navigate
// listener, and both reports are passed on.
void GtkFrameReportChannel::onNavigation(WebKitUserContentManager*, JSCValue* message,
                                         gpointer self) {
    if (!jsc_value_is_object(message)) {
        return;
    }
    const auto href =
        glib::GObjectRef<JSCValue>::adopt(jsc_value_object_get_property(message, "href"));
    const auto top =
        glib::GObjectRef<JSCValue>::adopt(jsc_value_object_get_property(message, "top"));
    // Without an address or a frame kind there is nothing to report, so the message is dropped.
    // The download flag is optional and falls back to false.
    if (!jsc_value_is_string(href.get()) || !jsc_value_is_boolean(top.get())) {
        return;
    }
    const glib::GUniquePtr<char> text(jsc_value_to_string(href.get()));
    // An address that Url::parse does not accept is dropped silently, and the delegate hears
    // nothing of it.
    if (auto url = Url::parse(text.get())) {
        static_cast<GtkFrameReportChannel*>(self)->navigation_.frameReported(
            {std::move(*url), jsc_value_to_boolean(top.get()) != FALSE,
             booleanProperty(message, "download")});
    }
}

void GtkFrameReportChannel::onFileInput(WebKitUserContentManager*, JSCValue* message,
                                        gpointer self) {
    // The script also posts false, for a file input without webkitdirectory, so a click on a plain
    // input overwrites a true left by an earlier one that was never taken.
    static_cast<GtkFrameReportChannel*>(self)->fileInputTakesFolders_ =
        jsc_value_is_boolean(message) && jsc_value_to_boolean(message);
}

// The script stops listening after its first report, but it runs anew in each document, so this is
// called again for later pages and other frames.
void GtkFrameReportChannel::onEditing(WebKitUserContentManager*, JSCValue*, gpointer) {
    GtkSpellChecking::editingBegan();
}

}  // namespace quorla::gtk
