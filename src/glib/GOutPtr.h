#pragma once

#include "glib/GUniquePtr.h"

namespace quorla::glib {

// Lets a GUniquePtr receive what a C call hands back through a T** parameter, so a
// GError or an out string is owned from the moment the call returns:
//     glib::GUniquePtr<GError> error;
//     if (!g_file_load_contents(file, nullptr, &contents, &length, nullptr, GOutPtr(error)))
// Lives until the end of the full expression, then gives the value to its owner.
// Variadic calls (g_object_get) do not convert it: pass a plain pointer there and adopt.
template <typename T>
class GOutPtr {
public:
    explicit GOutPtr(GUniquePtr<T>& owner) : owner_(owner) { owner_.reset(); }
    ~GOutPtr() { owner_.reset(value_); }
    GOutPtr(const GOutPtr&) = delete;
    GOutPtr& operator=(const GOutPtr&) = delete;

    operator T**() { return &value_; }

private:
    GUniquePtr<T>& owner_;
    T* value_ = nullptr;
};

}  // namespace quorla::glib
