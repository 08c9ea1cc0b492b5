#pragma once

#include <gio/gio.h>

#include <atomic>
#include <thread>
#include <vector>

#include "glib/GObjectRef.h"

namespace quorla::e2e {

// A desktop service the test stands in for on the private session bus: one object, made
// from its introspection XML, every interface of it, under the service's well-known name.
// Method calls go to the handler given; the service is gone from the bus with this object.
class StandInService {
public:
    // Where the service answers: on the test's own main loop, or on a thread of its own,
    // for a service the application calls synchronously (it would wait on the test's loop,
    // which is blocked by that very call, until the call times out). Handlers then run on
    // that thread.
    enum class Thread { test, own };

    // On the connection given: the process's shared one, or one of the service's own.
    // Properties, where the interface has any, are read through onGetProperty.
    StandInService(GDBusConnection* bus, const char* introspection, const char* path,
                   const char* name, GDBusInterfaceMethodCallFunc onMethodCall, gpointer handler,
                   GDBusInterfaceGetPropertyFunc onGetProperty = nullptr,
                   Thread thread = Thread::test);
    ~StandInService();
    StandInService(const StandInService&) = delete;
    StandInService& operator=(const StandInService&) = delete;

    // A connection of the service's own, so that calls from the studio under test, which
    // shares the process's connection, travel through the bus as they would to the real one.
    static glib::GObjectRef<GDBusConnection> ownConnection();

    // Waits until the name is the service's.
    bool waitUntilOwned();
    GDBusConnection* bus() const { return bus_.get(); }

private:
    void publish(const char* introspection, const char* path, const char* name);
    void withdraw();

    glib::GObjectRef<GDBusConnection> bus_;
    GDBusInterfaceVTable vtable_{};
    gpointer handler_ = nullptr;
    std::vector<guint> registrations_;
    guint owner_ = 0;
    std::atomic<bool> owned_ = false;
    GMainContext* context_ = nullptr;
    GMainLoop* loop_ = nullptr;
    std::thread thread_;
};

}  // namespace quorla::e2e
