#pragma once

#include <gio/gio.h>

namespace quorla::e2e {

// GTK looks for more on the desktop portal than a test stands in for: a session monitor at
// startup, and, in GDK on Wayland, all settings at once. A stand-in for the portal answers
// these too, as a portal with nothing to report would, so that no probe ends in a warning.
class PortalProbes {
public:
    // The interfaces probed, for a stand-in's introspection, which gives its own Settings
    // interface the ReadAll method where it has one.
    static constexpr const char* inhibit = R"XML(
  <interface name="org.freedesktop.portal.Inhibit">
    <method name="CreateMonitor">
      <arg type="s" direction="in"/><arg type="a{sv}" direction="in"/>
      <arg type="o" direction="out"/>
    </method>
  </interface>)XML";
    static constexpr const char* readAll = R"XML(
    <method name="ReadAll">
      <arg type="as" direction="in"/><arg type="a{sa{sv}}" direction="out"/>
    </method>)XML";

    // Answers the call if it is one of the probes.
    static bool answer(const char* interface, const char* method,
                       GDBusMethodInvocation* invocation);
};

}  // namespace quorla::e2e
