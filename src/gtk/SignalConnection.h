#pragma once

#include <glib-object.h>

#include <utility>

#include "glib/GObjectRef.h"

namespace quorla::gtk {

// One signal handler that is disconnected when this object goes, so no callback
// outlives the C++ object it points at. It keeps the instance alive until then,
// because disconnecting from a finalised instance is not possible.
class SignalConnection {
public:
    SignalConnection() = default;
    SignalConnection(gpointer instance, const char* signal, GCallback callback, gpointer data,
                     GConnectFlags flags = static_cast<GConnectFlags>(0))
        : instance_(glib::GObjectRef<GObject>::ref(G_OBJECT(instance))),
          id_(g_signal_connect_data(instance, signal, callback, data, nullptr, flags)) {}
    SignalConnection(SignalConnection&& other) noexcept
        : instance_(std::move(other.instance_)), id_(std::exchange(other.id_, 0)) {}
    SignalConnection& operator=(SignalConnection&& other) noexcept {
        if (this != &other) {
            disconnect();
            instance_ = std::move(other.instance_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    SignalConnection(const SignalConnection&) = delete;
    SignalConnection& operator=(const SignalConnection&) = delete;
    ~SignalConnection() { disconnect(); }

    void disconnect() {
        if (!instance_) {
            return;
        }
        if (id_ != 0 && g_signal_handler_is_connected(instance_.get(), id_)) {
            g_signal_handler_disconnect(instance_.get(), id_);
        }
        instance_.reset();
        id_ = 0;
    }

private:
    glib::GObjectRef<GObject> instance_;
    gulong id_ = 0;
};

}  // namespace quorla::gtk
