#pragma once

#include <glib-object.h>

#include <cstddef>
#include <utility>

namespace quorla::glib {

// Owns one reference to a GObject. Construction says how the reference was obtained:
// adopt() takes over a reference the caller already owns (a "transfer full" result),
// ref() adds a reference of its own, refSink() takes over a floating reference (a new
// widget, say) or adds one when the object is already owned elsewhere.
template <typename T>
class GObjectRef {
public:
    GObjectRef() = default;
    static GObjectRef adopt(T* object) { return GObjectRef(object); }
    static GObjectRef ref(T* object) {
        if (object != nullptr) {
            g_object_ref(object);
        }
        return GObjectRef(object);
    }
    static GObjectRef refSink(T* object) {
        if (object != nullptr) {
            g_object_ref_sink(object);
        }
        return GObjectRef(object);
    }

    GObjectRef(const GObjectRef& other) : object_(other.object_) {
        if (object_ != nullptr) {
            g_object_ref(object_);
        }
    }
    GObjectRef(GObjectRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    GObjectRef& operator=(GObjectRef other) noexcept {
        swap(other);
        return *this;
    }
    ~GObjectRef() {
        if (object_ != nullptr) {
            g_object_unref(object_);
        }
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }
    friend bool operator==(const GObjectRef& ref, std::nullptr_t) { return ref.object_ == nullptr; }
    void reset() { GObjectRef().swap(*this); }
    void swap(GObjectRef& other) noexcept { std::swap(object_, other.object_); }
    // Hands the reference out, for a call that takes it over ("transfer full").
    [[nodiscard]] T* release() { return std::exchange(object_, nullptr); }

private:
    explicit GObjectRef(T* object) : object_(object) {}
    T* object_ = nullptr;
};

}  // namespace quorla::glib
