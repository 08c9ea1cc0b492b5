#include "SettingsPortal.h"

#include <string>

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
    : colorScheme_(g_variant_ref_sink(colorScheme)),
      service_(StandInService::ownConnection().get(), introspection, path, name, onMethodCall,
               this) {}

SettingsPortal::~SettingsPortal() {
    g_variant_unref(colorScheme_);
}

bool SettingsPortal::waitUntilOwned() {
    return service_.waitUntilOwned();
}

void SettingsPortal::setColorScheme(GVariant* value) {
    g_variant_ref_sink(value);
    g_variant_unref(colorScheme_);
    colorScheme_ = value;
    g_dbus_connection_emit_signal(service_.bus(), nullptr, path, interface, "SettingChanged",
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
