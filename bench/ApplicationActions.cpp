/*
 * Drives a running application over D-Bus: it calls Activate on exported action groups and finds
 * windows by introspecting the object tree. Both build on one base path derived from the
 * application id. Activation is asynchronous and its outcome is dropped, while listing windows
 * blocks for the reply and yields the ids that activateInWindow takes.
 */
#include "bench/ApplicationActions.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "glib/GOutPtr.h"
#include "glib/GUniquePtr.h"

namespace quorla::bench {
namespace {

constexpr int kCallLimitMs = 10000;

struct NodeInfoUnref {
    void operator()(GDBusNodeInfo* info) const { g_dbus_node_info_unref(info); }
};

}  // namespace

// Takes no reference on the bus, so the connection must outlive this object.
ApplicationActions::ApplicationActions(GDBusConnection* bus, const std::string& applicationId)
    : bus_(bus), applicationId_(applicationId), path_("/" + applicationId) {
    // For example, "com.quorla.BenchBare" gives "/com/quorla/BenchBare".
    std::replace(path_.begin(), path_.end(), '.', '/');
}

void ApplicationActions::activate(const std::string& action) const {
    call(path_, action);
}

void ApplicationActions::activateInWindow(unsigned window, const std::string& action) const {
    call(path_ + "/window/" + std::to_string(window), action);
}

void ApplicationActions::call(const std::string& path, const std::string& action) const {
    GVariantBuilder parameters;
    g_variant_builder_init(&parameters, G_VARIANT_TYPE("av"));
    GVariantBuilder platformData;
    g_variant_builder_init(&platformData, G_VARIANT_TYPE("a{sv}"));
    // g_variant_new consumes both builders, left empty because the action gets no parameter or
    // platform data. With no callback, a failed call goes unnoticed here.
    g_dbus_connection_call(
        bus_, applicationId_.c_str(), path.c_str(), "org.gtk.Actions", "Activate",
        g_variant_new("(sava{sv})", action.c_str(), &parameters, &platformData), nullptr,
        G_DBUS_CALL_FLAGS_NONE, kCallLimitMs, nullptr, nullptr, nullptr);
}

std::vector<unsigned> ApplicationActions::windows() const {
    glib::GUniquePtr<GError> error;
    const glib::GUniquePtr<GVariant> reply(g_dbus_connection_call_sync(
        bus_, applicationId_.c_str(), (path_ + "/window").c_str(),
        "org.freedesktop.DBus.Introspectable", "Introspect", nullptr, G_VARIANT_TYPE("(s)"),
        G_DBUS_CALL_FLAGS_NONE, kCallLimitMs, nullptr, glib::GOutPtr(error)));
    if (!reply) {
        throw std::runtime_error(std::string("cannot list the windows: ") + error->message);
    }
    const char* xml = nullptr;
    // "&s" borrows the string from reply, which must stay alive while xml is read.
    g_variant_get(reply.get(), "(&s)", &xml);
    const std::unique_ptr<GDBusNodeInfo, NodeInfoUnref> node(
        g_dbus_node_info_new_for_xml(xml, nullptr));
    std::vector<unsigned> ids;
    // XML that does not parse leaves node null and gives an empty list.
    for (GDBusNodeInfo** child = node ? node->nodes : nullptr;
         child != nullptr && *child != nullptr; ++child) {
        if ((*child)->path != nullptr) {
            ids.push_back(static_cast<unsigned>(std::strtoul((*child)->path, nullptr, 10)));
        }
    }
    // Numeric order puts window 2 before window 10.
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace quorla::bench
