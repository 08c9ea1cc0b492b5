/*
 * Answers file chooser requests on the bus in the desktop portal's place, so that a test sees what
 * was asked and decides the reply. A call enters through onMethodCall, which replies with a handle
 * and queues the request in pending_. The test picks it up with waitForRequest and ends it with
 * answer, which signals the result to the caller. The mutex guards pending_, which both sides
 * touch. useForFileChoosers has to run before GTK starts, since GDK reads its debug flags at
 * startup.
 */
#include "FileChooserPortal.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "MainLoop.h"
#include "PortalProbes.h"
#include "glib/GUniquePtr.h"

namespace quorla::e2e {
namespace {

// Whoever holds the portal's name is also asked about other interfaces, so those from PortalProbes
// are declared alongside the file chooser.
const std::string introspection = std::string(R"XML(
<node>
  <interface name="org.freedesktop.portal.FileChooser">
    <method name="OpenFile">
      <arg type="s" direction="in"/><arg type="s" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="o" direction="out"/>
    </method>
    <method name="SaveFile">
      <arg type="s" direction="in"/><arg type="s" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="o" direction="out"/>
    </method>
    <method name="Close"><arg type="o" direction="in"/></method>
    <property name="version" type="u" access="read"/>
  </interface>
  <interface name="org.freedesktop.portal.Settings">)XML") +
                                  PortalProbes::readAll + "</interface>" + PortalProbes::inhibit +
                                  "</node>";

constexpr const char* path = "/org/freedesktop/portal/desktop";
constexpr const char* name = "org.freedesktop.portal.Desktop";

// The "&s" format lends a pointer into options, so the value is copied into the returned string. A
// missing key or one of another type gives an empty string.
std::string text(GVariant* options, const char* key) {
    const char* value = nullptr;
    return g_variant_lookup(options, key, "&s", &value) ? value : "";
}

bool flag(GVariant* options, const char* key) {
    // The "b" format writes a gboolean, which is an int, so a C++ bool here would be overrun.
    gboolean value = FALSE;
    return g_variant_lookup(options, key, "b", &value) && value;
}

// Folders travel as NUL-terminated bytes.
std::string bytes(GVariant* options, const char* key) {
    const char* value = nullptr;
    return g_variant_lookup(options, key, "^&ay", &value) ? value : "";
}

}  // namespace

FileChooserPortal::FileChooserPortal()
    : service_(StandInService::ownConnection().get(), introspection.c_str(), path, name,
               onMethodCall, this, onGetProperty, StandInService::Thread::own) {}

FileChooserPortal::~FileChooserPortal() = default;

void FileChooserPortal::useForFileChoosers() {
    const char* flags = g_getenv("GDK_DEBUG");
    // Flags already set are kept: "gl-disable" becomes "gl-disable,portals", while unset or empty
    // gives "portals".
    const std::string debug =
        flags != nullptr && *flags != '\0' ? std::string(flags) + ",portals" : "portals";
    g_setenv("GDK_DEBUG", debug.c_str(), TRUE);
}

bool FileChooserPortal::waitUntilOwned() {
    return service_.waitUntilOwned();
}

// Copies the oldest request without removing it, so a second call returns the same one until
// answer or Close drops it. The lock is held only for each look, leaving the handler free to queue
// in between. Empty if the wait ends with nothing pending.
std::optional<FileChooserPortal::Request> FileChooserPortal::waitForRequest() {
    std::optional<Request> next;
    waitUntil([&] {
        const std::lock_guard lock(mutex_);
        if (!pending_.empty()) {
            next = pending_.front();
        }
        return next.has_value();
    });
    return next;
}

void FileChooserPortal::answer(const Request& request,
                               const std::optional<std::vector<std::string>>& paths) {
    {
        const std::lock_guard lock(mutex_);
        std::erase_if(pending_, [&](const Request& r) { return r.handle == request.handle; });
    }
    // The list of files comes even when there are none: GTK reads it whatever the answer.
    GVariantBuilder uris;
    g_variant_builder_init(&uris, G_VARIANT_TYPE_STRING_ARRAY);
    for (const auto& chosen : paths.value_or(std::vector<std::string>{})) {
        const glib::GUniquePtr<char> uri(g_filename_to_uri(chosen.c_str(), nullptr, nullptr));
        g_variant_builder_add(&uris, "s", uri.get());
    }
    GVariantBuilder results;
    g_variant_builder_init(&results, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&results, "{sv}", "uris", g_variant_builder_end(&uris));
    // Sent to the caller alone, on the request's own path. No value for paths means cancelled,
    // code 1; an empty list still counts as an answer, code 0 with no files.
    g_dbus_connection_emit_signal(
        service_.bus(), request.caller.c_str(), request.handle.c_str(),
        "org.freedesktop.portal.Request", "Response",
        g_variant_new("(u@a{sv})", paths ? 0u : 1u, g_variant_builder_end(&results)), nullptr);
    // Emitting only queues the signal; the flush blocks until it has been written out.
    g_dbus_connection_flush_sync(service_.bus(), nullptr, nullptr);
}

void FileChooserPortal::onMethodCall(GDBusConnection*, const char* sender, const char*,
                                     const char* interface, const char* method,
                                     GVariant* parameters, GDBusMethodInvocation* invocation,
                                     gpointer self) {
    // Probes go first because their arguments need not have the shape unpacked below.
    if (PortalProbes::answer(interface, method, invocation)) {
        return;
    }
    auto* portal = static_cast<FileChooserPortal*>(self);
    if (std::string_view(method) == "Close") {
        const char* handle = nullptr;
        g_variant_get(parameters, "(&o)", &handle);
        const std::lock_guard lock(portal->mutex_);
        // A closed request gets no Response, and an unknown handle removes nothing but is still
        // replied to.
        std::erase_if(portal->pending_, [&](const Request& r) { return r.handle == handle; });
        g_dbus_method_invocation_return_value(invocation, nullptr);
        return;
    }
    const char* title = nullptr;
    GVariant* options = nullptr;
    g_variant_get(parameters, "(&s&s@a{sv})", nullptr, &title, &options);
    // "@a{sv}" hands over a reference of its own, released here on return; title is only borrowed
    // from parameters.
    const glib::GUniquePtr<GVariant> ownedOptions(options);
    // The request's path is the one the caller listens on: its unique name and token.
    std::string caller = sender + 1;
    // Sender ":1.42" with token "t7" gives a handle ending in "/request/1_42/t7": the colon is
    // skipped and dots, not allowed in object paths, become underscores.
    std::replace(caller.begin(), caller.end(), '.', '_');
    Request request;
    request.caller = sender;
    request.method = method;
    request.title = title;
    request.multiple = flag(options, "multiple");
    request.directory = flag(options, "directory");
    request.currentName = text(options, "current_name");
    request.currentFolder = bytes(options, "current_folder");
    request.handle = std::string(path) + "/request/" + caller + "/" + text(options, "handle_token");
    // The handle goes out before the test may answer, as the real portal's does: a response
    // ahead of it has GTK free the dialog's state, which the handle's arrival then reads.
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", request.handle.c_str()));
    const std::lock_guard lock(portal->mutex_);
    portal->pending_.push_back(request);
}

GVariant* FileChooserPortal::onGetProperty(GDBusConnection*, const char*, const char*, const char*,
                                           const char*, GError**, gpointer) {
    // The property's name is not looked at; the type must match the "u" declared for version.
    return g_variant_new_uint32(4);
}

}  // namespace quorla::e2e
