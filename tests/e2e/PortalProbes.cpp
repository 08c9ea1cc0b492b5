#include "PortalProbes.h"

#include <string_view>

namespace quorla::e2e {

bool PortalProbes::answer(const char* interface, const char* method,
                          GDBusMethodInvocation* invocation) {
    const std::string_view call = method;
    if (std::string_view(interface) == "org.freedesktop.portal.Inhibit" &&
        call == "CreateMonitor") {
        // A request that never answers: the screensaver's state never changes here.
        g_dbus_method_invocation_return_value(
            invocation, g_variant_new("(o)", "/org/freedesktop/portal/desktop/request/monitor"));
        return true;
    }
    if (std::string_view(interface) == "org.freedesktop.portal.Settings" && call == "ReadAll") {
        // Nothing: GDK then reads its settings where it would without a portal.
        g_dbus_method_invocation_return_value(invocation, g_variant_new_parsed("(@a{sa{sv}} {},)"));
        return true;
    }
    return false;
}

}  // namespace quorla::e2e
