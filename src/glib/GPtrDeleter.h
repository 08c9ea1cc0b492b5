#pragma once

#include <gio/gio.h>
#include <glib.h>

namespace quorla::glib {

// How GUniquePtr frees each GLib type it may own. Declared only: owning a type nobody
// taught to free fails to compile rather than leaking. Other layers add their own
// libraries' types by specialising it.
template <typename T>
struct GPtrDeleter;

#define QUORLA_GLIB_DELETER(Type, free)                     \
    template <>                                             \
    struct GPtrDeleter<Type> {                              \
        void operator()(Type* value) const { free(value); } \
    };

// A g_free'd string, and a NULL-terminated array of them.
QUORLA_GLIB_DELETER(char, g_free)
QUORLA_GLIB_DELETER(char*, g_strfreev)
// g_free'd bytes, such as what base64 decodes to.
QUORLA_GLIB_DELETER(unsigned char, g_free)
QUORLA_GLIB_DELETER(GBytes, g_bytes_unref)
QUORLA_GLIB_DELETER(GChecksum, g_checksum_free)
QUORLA_GLIB_DELETER(GDBusNodeInfo, g_dbus_node_info_unref)
QUORLA_GLIB_DELETER(GDir, g_dir_close)
QUORLA_GLIB_DELETER(GError, g_error_free)
QUORLA_GLIB_DELETER(GKeyFile, g_key_file_free)
QUORLA_GLIB_DELETER(GMainContext, g_main_context_unref)
QUORLA_GLIB_DELETER(GMainLoop, g_main_loop_unref)
QUORLA_GLIB_DELETER(GSource, g_source_unref)
QUORLA_GLIB_DELETER(GUri, g_uri_unref)
QUORLA_GLIB_DELETER(GVariant, g_variant_unref)

}  // namespace quorla::glib
