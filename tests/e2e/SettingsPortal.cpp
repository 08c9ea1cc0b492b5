#include "SettingsPortal.h"

#include <stdexcept>
#include <string>

#include "MainLoop.h"
#include "glib/GUniquePtr.h"

namespace quorla::e2e {
namespace {

constexpr const char* introspection = R"XML(
<node>
  <interface name="org.freedesktop.portal.Settings">
    <method name="Read">
      <arg type="s" direction="in"/><arg type="s" direction="in"/>
      <arg type="v" direction="out"/>
    </method>
    <method name="ReadOne">
      <arg type="s" direction="in"/><arg type="s" direction="in"/>
      <arg type="v" direction="out"/>
    </method>
    <signal name="SettingChanged"><arg type="s"/><arg type="s"/><arg type="v"/></signal>
  </interface>
</node>)XML";

constexpr const char* path = "/org/freedesktop/portal/desktop";
constexpr const char* interface = "org.freedesktop.portal.Settings";
constexpr const char* name = "org.freedesktop.portal.Desktop";
constexpr const char* appearance = "org.freedesktop.appearance";

}  // namespace

SettingsPortal::SettingsPortal(GVariant* colorScheme)
    : colorScheme_(g_variant_ref_sink(colorScheme)) {
    // A connection of its own: the studio under test shares this process's bus connection,
    // and its calls must travel through the bus as they would to the real portal.
    const glib::GUniquePtr<char> address(
        g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
    if (!address) {
        throw std::runtime_error("no session bus");
    }
    bus_ = glib::GObjectRef<GDBusConnection>::adopt(g_dbus_connection_new_for_address_sync(
        address.get(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr));
    if (!bus_) {
        throw std::runtime_error("cannot reach the session bus");
    }
    const glib::GUniquePtr<GDBusNodeInfo> node(
        g_dbus_node_info_new_for_xml(introspection, nullptr));
    static const GDBusInterfaceVTable vtable = {onMethodCall, nullptr, nullptr, {}};
    registration_ = g_dbus_connection_register_object(bus_.get(), path, node->interfaces[0],
                                                      &vtable, this, nullptr, nullptr);
    owner_ = g_bus_own_name_on_connection(
        bus_.get(), name, G_BUS_NAME_OWNER_FLAGS_NONE,
        [](GDBusConnection*, const char*, gpointer self) {
            static_cast<SettingsPortal*>(self)->owned_ = true;
        },
        nullptr, this, nullptr);
}

SettingsPortal::~SettingsPortal() {
    g_bus_unown_name(owner_);
    g_dbus_connection_unregister_object(bus_.get(), registration_);
    g_variant_unref(colorScheme_);
}

bool SettingsPortal::waitUntilOwned() {
    return waitUntil([this] { return owned_; });
}

void SettingsPortal::setColorScheme(GVariant* value) {
    g_variant_ref_sink(value);
    g_variant_unref(colorScheme_);
    colorScheme_ = value;
    g_dbus_connection_emit_signal(bus_.get(), nullptr, path, interface, "SettingChanged",
                                  g_variant_new("(ssv)", appearance, "color-scheme", value),
                                  nullptr);
}

void SettingsPortal::onMethodCall(GDBusConnection*, const char*, const char*, const char*,
                                  const char* method, GVariant* parameters,
                                  GDBusMethodInvocation* invocation, gpointer self) {
    auto* portal = static_cast<SettingsPortal*>(self);
    const char* space = nullptr;
    const char* key = nullptr;
    g_variant_get(parameters, "(&s&s)", &space, &key);
    if (std::string(space) != appearance || std::string(key) != "color-scheme") {
        g_dbus_method_invocation_return_dbus_error(
            invocation, "org.freedesktop.portal.Error.NotFound", "Requested setting not found");
        return;
    }
    // Read answers with the value boxed twice, as the portals of Debian 12's time do.
    GVariant* value = std::string(method) == "Read" ? g_variant_new_variant(portal->colorScheme_)
                                                    : portal->colorScheme_;
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(v)", value));
}

}  // namespace quorla::e2e
