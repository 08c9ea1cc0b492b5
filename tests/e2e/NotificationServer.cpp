/*
 * Stands in for the desktop's notification service on the session bus, so that a test can read
 * what was sent and answer as the user would. The constructor hands the interface description and
 * the method handler to service_, which owns the bus side. Each Notify call is stored in shown_
 * and answered with an id. A test passes such an id to click, which sends the signal a real
 * desktop sends when an action is chosen.
 */
#include "NotificationServer.h"

#include <memory>

#include "glib/GUniquePtr.h"

namespace quorla::e2e {
namespace {

// The argument types here have to agree with the format strings in onMethodCall and click: a
// changed Notify signature needs the same change in its g_variant_get.
constexpr const char* introspection = R"XML(
<node>
  <interface name="org.freedesktop.Notifications">
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/>
      <arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
    </method>
    <signal name="ActionInvoked"><arg type="u"/><arg type="s"/></signal>
    <signal name="NotificationClosed"><arg type="u"/><arg type="u"/></signal>
  </interface>
</node>)XML";

constexpr const char* path = "/org/freedesktop/Notifications";
constexpr const char* interface = "org.freedesktop.Notifications";

}  // namespace

// The handler gets this as a raw pointer, so the object must stay at one address for as long as
// service_ can deliver calls.
NotificationServer::NotificationServer()
    : service_(glib::GObjectRef<GDBusConnection>::adopt(
                   g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr))
                   .get(),
               introspection, path, interface, onMethodCall, this) {}

bool NotificationServer::waitUntilOwned() {
    return service_.waitUntilOwned();
}

// The null destination broadcasts the signal to every subscriber, and the null error pointer means
// a failed emit goes unreported.
void NotificationServer::click(unsigned id, const std::string& action) {
    g_dbus_connection_emit_signal(service_.bus(), nullptr, path, interface, "ActionInvoked",
                                  g_variant_new("(us)", id, action.c_str()), nullptr);
}

void NotificationServer::onMethodCall(GDBusConnection*, const char*, const char*, const char*,
                                      const char* method, GVariant* parameters,
                                      GDBusMethodInvocation* invocation, gpointer self) {
    auto* server = static_cast<NotificationServer*>(self);
    const std::string name = method;
    if (name == "GetCapabilities") {
        // The "^as" format finds the end of the array by its null entry.
        const char* capabilities[] = {"actions", "body", "sound", nullptr};
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", capabilities));
    } else if (name == "GetServerInformation") {
        g_dbus_method_invocation_return_value(
            invocation, g_variant_new("(ssss)", "test", "quorla", "1", "1.2"));
    } else if (name == "CloseNotification") {
        // A null value sends an empty reply, which still ends the caller's wait.
        g_dbus_method_invocation_return_value(invocation, nullptr);
    } else if (name == "Notify") {
        const char* appName = nullptr;
        guint32 replaces = 0;
        const char* icon = nullptr;
        const char* summary = nullptr;
        const char* body = nullptr;
        const char** actions = nullptr;
        GVariant* receivedHints = nullptr;
        gint32 timeout = 0;
        g_variant_get(parameters, "(&su&s&s&s^a&s@a{sv}i)", &appName, &replaces, &icon, &summary,
                      &body, &actions, &receivedHints, &timeout);
        // Only the array is ours: its strings point into the parameters.
        const std::unique_ptr<const char*, decltype(&g_free)> actionList(actions, &g_free);
        // The "@" in the format gives a new reference, which has to be released here.
        const glib::GUniquePtr<GVariant> hints(receivedHints);
        Shown shown;
        // Ids count from 1, since 0 is no valid notification id: with two entries stored, the next
        // gets 3.
        shown.id = static_cast<unsigned>(server->shown_.size() + 1);
        shown.appName = appName;
        shown.summary = summary;
        shown.body = body;
        for (const char** action = actions; action != nullptr && *action != nullptr; ++action) {
            shown.actions.emplace_back(*action);
        }
        server->shown_.push_back(shown);
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", shown.id));
    }
}

}  // namespace quorla::e2e
