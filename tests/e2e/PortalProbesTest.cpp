// The portal stand-ins answer what GTK and GDK ask of any desktop portal they find: a call
// left unanswered is a warning in every session the stand-in serves.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "FileChooserPortal.h"
#include "SettingsPortal.h"
#include "glib/GObjectRef.h"
#include "glib/GOutPtr.h"
#include "glib/GUniquePtr.h"

namespace quorla::e2e {
namespace {

// A portal stand-in, once its name is its own.
template <typename Portal, typename... Arguments>
std::shared_ptr<void> owned(Arguments... arguments) {
    auto portal = std::make_shared<Portal>(arguments...);
    // Null when the name was not obtained, which the test asserts on; the shared_ptr<void> still
    // destroys the object as a Portal.
    return portal->waitUntilOwned() ? portal : nullptr;
}

TEST(PortalProbes, EveryPortalStandInAnswersGtksProbes) {
    struct Probe {
        const char* interface;
        const char* method;
        GVariant* (*parameters)();
        // A reply of any other type comes back from the call as an error, so an answer of the
        // wrong shape fails too.
        const char* reply;
    };
    const Probe probes[] = {
        {"org.freedesktop.portal.Inhibit", "CreateMonitor",
         [] { return g_variant_new_parsed("('', @a{sv} {'session_handle_token': <'t'>})"); },
         "(o)"},
        {"org.freedesktop.portal.Settings", "ReadAll",
         [] { return g_variant_new_parsed("(['org.gnome.*'],)"); }, "(a{sa{sv}})"},
    };
    struct StandIn {
        const char* name;
        std::function<std::shared_ptr<void>()> start;
    };
    const StandIn standIns[] = {
        {"file chooser", [] { return owned<FileChooserPortal>(); }},
        {"settings", [] { return owned<SettingsPortal>(0u); }},
    };
    const auto bus = glib::GObjectRef<GDBusConnection>::adopt(
        g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
    ASSERT_TRUE(bus);
    for (const auto& standIn : standIns) {
        SCOPED_TRACE(standIn.name);
        const auto portal = standIn.start();
        ASSERT_TRUE(portal);
        for (const auto& probe : probes) {
            SCOPED_TRACE(probe.method);
            glib::GUniquePtr<GError> error;
            // The call blocks this thread without running the default main loop, so the answer has
            // to come from another thread or process; silence becomes a timeout error after 5000
            // ms.
            const glib::GUniquePtr<GVariant> reply(g_dbus_connection_call_sync(
                bus.get(), "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                probe.interface, probe.method, probe.parameters(), G_VARIANT_TYPE(probe.reply),
                G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, glib::GOutPtr(error)));
            EXPECT_TRUE(reply) << (error ? error->message : "");
        }
    }
}

}  // namespace
}  // namespace quorla::e2e
