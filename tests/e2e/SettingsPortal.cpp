/*
 * Answers a reader's Read and ReadOne calls from two stored fields, and emits SettingChanged on
 * the bus when a test changes one of them. Tests call the setters while calls arrive on the
 * service's own thread, so the mutex guards both fields. Each setter stores first and announces
 * after, outside the lock.
 */
#include "SettingsPortal.h"

#include <string>

#include "PortalProbes.h"
#include "glib/GUniquePtr.h"

namespace quorla::e2e {
namespace {

// The probes' readAll text goes inside the Settings interface, before its closing tag, while
// inhibit goes directly under the node and so must be an interface element of its own.
const std::string introspection = std::string(R"XML(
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
    <signal name="SettingChanged"><arg type="s"/><arg type="s"/><arg type="v"/></signal>)XML") +
                                  PortalProbes::readAll + "</interface>" + PortalProbes::inhibit +
                                  "</node>";

constexpr const char* path = "/org/freedesktop/portal/desktop";
constexpr const char* interface = "org.freedesktop.portal.Settings";
constexpr const char* name = "org.freedesktop.portal.Desktop";
constexpr const char* appearance = "org.freedesktop.appearance";
constexpr const char* gnomeA11y = "org.gnome.desktop.a11y.interface";

}  // namespace

// service_ is the last member declared, so the mutex and both fields exist before the first call
// can come in, and they outlive the service on destruction.
SettingsPortal::SettingsPortal(unsigned colorScheme)
    : colorScheme_(colorScheme),
      service_(StandInService::ownConnection().get(), introspection.c_str(), path, name,
               onMethodCall, this, nullptr, StandInService::Thread::own) {}

SettingsPortal::~SettingsPortal() = default;

bool SettingsPortal::waitUntilOwned() {
    return service_.waitUntilOwned();
}

void SettingsPortal::announce(const char* space, const char* key, GVariant* value) {
    g_dbus_connection_emit_signal(service_.bus(), nullptr, path, interface, "SettingChanged",
                                  g_variant_new("(ssv)", space, key, value), nullptr);
}

void SettingsPortal::setColorScheme(unsigned colorScheme) {
    {
        const std::lock_guard lock(mutex_);
        colorScheme_ = colorScheme;
    }
    // Announced after the store: a reader that answers the signal with a Read already gets the new
    // value.
    announce(appearance, "color-scheme", g_variant_new_uint32(colorScheme));
}

void SettingsPortal::setHighContrast(bool on) {
    {
        const std::lock_guard lock(mutex_);
        highContrast_ = on;
    }
    // One switch, announced under two names with different types: an unsigned 1 or 0 for contrast,
    // a boolean for GNOME's key. onMethodCall must give the same types.
    announce(appearance, "contrast", g_variant_new_uint32(on ? 1 : 0));
    announce(gnomeA11y, "high-contrast", g_variant_new_boolean(on));
}

void SettingsPortal::onMethodCall(GDBusConnection*, const char*, const char*, const char* interface,
                                  const char* method, GVariant* parameters,
                                  GDBusMethodInvocation* invocation, gpointer self) {
    // Probes come first, because what follows unpacks exactly two strings, which only Read and
    // ReadOne are declared to take.
    if (PortalProbes::answer(interface, method, invocation)) {
        return;
    }
    auto* portal = static_cast<SettingsPortal*>(self);
    const char* space = nullptr;
    const char* key = nullptr;
    // The & borrows both strings from parameters, so neither is freed here.
    g_variant_get(parameters, "(&s&s)", &space, &key);
    const std::string setting = std::string(space) + " " + key;
    GVariant* value = nullptr;
    {
        const std::lock_guard lock(portal->mutex_);
        if (setting == std::string(appearance) + " color-scheme") {
            value = g_variant_new_uint32(portal->colorScheme_);
        } else if (setting == std::string(appearance) + " contrast") {
            value = g_variant_new_uint32(portal->highContrast_ ? 1 : 0);
        } else if (setting == std::string(gnomeA11y) + " high-contrast") {
            value = g_variant_new_boolean(portal->highContrast_);
        }
    }
    if (value == nullptr) {
        g_dbus_method_invocation_return_dbus_error(
            invocation, "org.freedesktop.portal.Error.NotFound", "Requested setting not found");
        return;
    }
    // Read answers with the value boxed twice, as the portals of Debian 12's time do.
    if (std::string(method) == "Read") {
        value = g_variant_new_variant(value);
    }
    // With colour scheme 1, ReadOne sends (<uint32 1>) and Read sends (<<uint32 1>>). The reply
    // takes over the floating value.
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(v)", value));
}

}  // namespace quorla::e2e
