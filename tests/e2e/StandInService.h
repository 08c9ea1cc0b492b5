#pragma once

#include <gio/gio.h>

#include "glib/GObjectRef.h"

namespace quorla::e2e {

// A desktop service the test stands in for on the private session bus: one object, made
// from its introspection XML, under the service's well-known name. Method calls go to the
// handler given; the service is gone from the bus with this object.
class StandInService {
public:
    // On the connection given: the process's shared one, or one of the service's own.
    StandInService(GDBusConnection* bus, const char* introspection, const char* path,
                   const char* name, GDBusInterfaceMethodCallFunc onMethodCall, gpointer handler);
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
    glib::GObjectRef<GDBusConnection> bus_;
    GDBusInterfaceVTable vtable_{};
    guint registration_ = 0;
    guint owner_ = 0;
    bool owned_ = false;
};

}  // namespace quorla::e2e
