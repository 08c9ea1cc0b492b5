#pragma once

#include <memory>

#include "glib/GPtrDeleter.h"

namespace quorla::glib {

// Owns a GLib value that is not a GObject: a g_free'd string (GUniquePtr<char>), a
// GError, GBytes, GVariant... freed with the function GPtrDeleter names for its type.
template <typename T>
using GUniquePtr = std::unique_ptr<T, GPtrDeleter<T>>;

}  // namespace quorla::glib
