/*
 * Puts a fake D-Bus service on the bus and takes it off again. The constructor registers the
 * objects and requests the name, on the caller's thread or on a worker with a main context of its
 * own. The name itself arrives later, through a callback that sets the flag waitUntilOwned()
 * watches. Where there is a worker, the destructor has it undo the registrations itself before the
 * loop and context are freed.
 */
#include "StandInService.h"

#include <future>
#include <stdexcept>

#include "MainLoop.h"
#include "glib/GUniquePtr.h"

namespace quorla::e2e {

StandInService::StandInService(GDBusConnection* bus, const char* introspection, const char* path,
                               const char* name, GDBusInterfaceMethodCallFunc onMethodCall,
                               gpointer handler, GDBusInterfaceGetPropertyFunc onGetProperty,
                               Thread thread)
    : bus_(glib::GObjectRef<GDBusConnection>::ref(bus)), handler_(handler) {
    if (!bus_) {
        throw std::runtime_error("no session bus");
    }
    vtable_.method_call = onMethodCall;
    vtable_.get_property = onGetProperty;
    if (thread == Thread::test) {
        publish(introspection, path, name);
        return;
    }
    // Calls are dispatched to the main context that was the thread's default when the object
    // was registered: the service's own.
    context_ = g_main_context_new();
    loop_ = g_main_loop_new(context_, FALSE);
    std::promise<void> published;
    thread_ = std::thread([this, introspection, path, name, &published] {
        g_main_context_push_thread_default(context_);
        publish(introspection, path, name);
        published.set_value();
        g_main_loop_run(loop_);
        withdraw();
        g_main_context_pop_thread_default(context_);
    });
    // The strings and the promise are borrowed from the constructor's caller and frame, so it may
    // not return before publish() has read them on the worker.
    published.get_future().wait();
}

StandInService::~StandInService() {
    if (!thread_.joinable()) {
        withdraw();
        return;
    }
    // The worker holds context_ from the moment it pushes it as its default, so this queues the
    // quit there instead of running it here. A quit queued before g_main_loop_run() has begun is
    // then carried out by that run and not lost.
    g_main_context_invoke(
        context_,
        [](gpointer loop) -> gboolean {
            g_main_loop_quit(static_cast<GMainLoop*>(loop));
            return G_SOURCE_REMOVE;
        },
        loop_);
    // Joined before the unrefs, as the worker still uses context_ after its loop has ended.
    thread_.join();
    g_main_loop_unref(loop_);
    g_main_context_unref(context_);
}

void StandInService::publish(const char* introspection, const char* path, const char* name) {
    const glib::GUniquePtr<GDBusNodeInfo> node(
        g_dbus_node_info_new_for_xml(introspection, nullptr));
    for (GDBusInterfaceInfo** interface = node->interfaces; *interface != nullptr; ++interface) {
        registrations_.push_back(g_dbus_connection_register_object(
            bus_.get(), path, *interface, &vtable_, handler_, nullptr, nullptr));
    }
    // Requested after the objects are registered, so that whoever sees the name appear finds them
    // answering.
    owner_ = g_bus_own_name_on_connection(
        bus_.get(), name, G_BUS_NAME_OWNER_FLAGS_NONE,
        [](GDBusConnection*, const char*, gpointer self) {
            static_cast<StandInService*>(self)->owned_ = true;
        },
        nullptr, this, nullptr);
}

void StandInService::withdraw() {
    g_bus_unown_name(owner_);
    for (const guint registration : registrations_) {
        g_dbus_connection_unregister_object(bus_.get(), registration);
    }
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
    return waitUntil([this] { return owned_.load(); });
}

}  // namespace quorla::e2e
