#include "StandInService.h"

#include <stdexcept>

#include "MainLoop.h"
#include "glib/GUniquePtr.h"

namespace quorla::e2e {

StandInService::StandInService(GDBusConnection* bus, const char* introspection, const char* path,
                               const char* name, GDBusInterfaceMethodCallFunc onMethodCall,
                               gpointer handler)
    : bus_(glib::GObjectRef<GDBusConnection>::ref(bus)) {
    if (!bus_) {
        throw std::runtime_error("no session bus");
    }
    const glib::GUniquePtr<GDBusNodeInfo> node(
        g_dbus_node_info_new_for_xml(introspection, nullptr));
    vtable_.method_call = onMethodCall;
    registration_ = g_dbus_connection_register_object(bus_.get(), path, node->interfaces[0],
                                                      &vtable_, handler, nullptr, nullptr);
    owner_ = g_bus_own_name_on_connection(
        bus_.get(), name, G_BUS_NAME_OWNER_FLAGS_NONE,
        [](GDBusConnection*, const char*, gpointer self) {
            static_cast<StandInService*>(self)->owned_ = true;
        },
        nullptr, this, nullptr);
}

StandInService::~StandInService() {
    g_bus_unown_name(owner_);
    g_dbus_connection_unregister_object(bus_.get(), registration_);
}

glib::GObjectRef<GDBusConnection> StandInService::ownConnection() {
    const glib::GUniquePtr<char> address(
        g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
    if (!address) {
        throw std::runtime_error("no session bus");
    }
    return glib::GObjectRef<GDBusConnection>::adopt(g_dbus_connection_new_for_address_sync(
        address.get(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr));
}

bool StandInService::waitUntilOwned() {
    return waitUntil([this] { return owned_; });
}

}  // namespace quorla::e2e
