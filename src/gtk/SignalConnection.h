#pragma once

#include <glib-object.h>

#include <utility>

namespace quorla::gtk {

// One signal handler that is disconnected when this object goes, so no callback
// outlives the C++ object it points at. It keeps the instance alive until then,
// because disconnecting from a finalised instance is not possible.
class SignalConnection {
public:
    SignalConnection() = default;
    SignalConnection(gpointer instance, const char* signal, GCallback callback, gpointer data,
                     GConnectFlags flags = static_cast<GConnectFlags>(0))
        : instance_(g_object_ref(instance)),
          id_(g_signal_connect_data(instance, signal, callback, data, nullptr, flags)) {}
    SignalConnection(SignalConnection&& other) noexcept
        : instance_(std::exchange(other.instance_, nullptr)), id_(std::exchange(other.id_, 0)) {}
    SignalConnection& operator=(SignalConnection&& other) noexcept {
        if (this != &other) {
            disconnect();
            instance_ = std::exchange(other.instance_, nullptr);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    SignalConnection(const SignalConnection&) = delete;
    SignalConnection& operator=(const SignalConnection&) = delete;
    ~SignalConnection() { disconnect(); }

    void disconnect() {
        if (instance_ == nullptr) {
            return;
        }
        if (id_ != 0 && g_signal_handler_is_connected(instance_, id_)) {
            g_signal_handler_disconnect(instance_, id_);
        }
        g_object_unref(instance_);
        instance_ = nullptr;
        id_ = 0;
    }

private:
    gpointer instance_ = nullptr;
    gulong id_ = 0;
};

}  // namespace quorla::gtk
