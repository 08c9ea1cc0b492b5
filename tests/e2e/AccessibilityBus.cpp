/*
 * Reads the accessibility trees that this process and WebKit's page processes publish over AT-SPI.
 * The constructor asks the session bus for the address of the accessibility bus and connects to
 * it; all later queries go through call() on that connection. call() sends asynchronously and
 * waits with waitUntil(), because the application being asked lives in this same process and could
 * not answer a blocked thread. Trees come back as flat lists in document order, which find()
 * searches. The constructor throws when a bus is out of reach, whereas later a failed query just
 * yields empty results.
 */
#include "AccessibilityBus.h"

#include <unistd.h>

#include <stdexcept>
#include <utility>

#include "MainLoop.h"
#include "glib/GUniquePtr.h"

namespace quorla::e2e {
namespace {

constexpr const char* accessibleInterface = "org.a11y.atspi.Accessible";
constexpr const char* rootPath = "/org/a11y/atspi/accessible/root";
// Where WebKit's page process publishes its page.
constexpr const char* pagesPath = "/org/a11y/webkit/accessible";
// Trees are walked only this far, so a cycle or a runaway page cannot hang a test.
constexpr size_t nodeLimit = 3000;

// AT-SPI's names for the roles, by number, of what the tests look for in a page.
std::string roleName(unsigned role) {
    switch (role) {
        case 83:
            return "heading";
        case 85:
            return "section";
        case 88:
            return "link";
        case 95:
            return "document web";
        // Other roles keep their number, so 12 gives "role 12" and can still be told apart in a
        // list of nodes.
        default:
            return "role " + std::to_string(role);
    }
}

}  // namespace

// The session connection is needed only to learn the address and is released at the end; bus_ is
// what stays open.
AccessibilityBus::AccessibilityBus() {
    const auto session = glib::GObjectRef<GDBusConnection>::adopt(
        g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
    if (!session) {
        throw std::runtime_error("no session bus");
    }
    // The accessibility bus's launcher is a process of its own: waiting on it blocks nothing.
    const glib::GUniquePtr<GVariant> address(g_dbus_connection_call_sync(
        session.get(), "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", nullptr,
        G_VARIANT_TYPE("(s)"), G_DBUS_CALL_FLAGS_NONE, 10000, nullptr, nullptr));
    if (!address) {
        throw std::runtime_error("no accessibility bus");
    }
    // The text is borrowed from address, which therefore has to live until the connection has been
    // made.
    const char* text = nullptr;
    g_variant_get(address.get(), "(&s)", &text);
    // A connection opened by address is a plain peer link by default. The message bus flag makes
    // GIO register with the bus and get a unique name, without which calls to other names would
    // not be routed.
    bus_ = glib::GObjectRef<GDBusConnection>::adopt(g_dbus_connection_new_for_address_sync(
        text,
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr));
    if (!bus_) {
        throw std::runtime_error("cannot reach the accessibility bus");
    }
}

// Returns a reply the caller must release, or null when the call fails, times out or answers with
// a type other than replyType. A floating parameters value is consumed by the call.
GVariant* AccessibilityBus::call(const std::string& bus, const std::string& path,
                                 const char* interface, const char* method, GVariant* parameters,
                                 const char* replyType) {
    // The flag is separate from the reply because a failed call also completes, with a null reply.
    struct Pending {
        bool done = false;
        GVariant* reply = nullptr;
    } pending;
    g_dbus_connection_call(
        bus_.get(), bus.c_str(), path.c_str(), interface, method, parameters,
        G_VARIANT_TYPE(replyType), G_DBUS_CALL_FLAGS_NO_AUTO_START, 5000, nullptr,
        [](GObject* connection, GAsyncResult* result, gpointer data) {
            auto* answer = static_cast<Pending*>(data);
            answer->reply =
                g_dbus_connection_call_finish(G_DBUS_CONNECTION(connection), result, nullptr);
            answer->done = true;
        },
        &pending);
    // The call gives up after 5000 ms, and that too runs the callback. The wait has a higher limit
    // because the callback writes to pending, which lives in this stack frame.
    waitUntil([&] { return pending.done; }, 10000);
    return pending.done ? pending.reply : nullptr;
}

// A child is named by bus name and path together, since it may belong to another connection than
// its parent. An object that does not answer counts as having no children.
std::vector<std::pair<std::string, std::string>> AccessibilityBus::children(
    const std::string& bus, const std::string& path) {
    std::vector<std::pair<std::string, std::string>> found;
    glib::GUniquePtr<GVariant> reply(
        call(bus, path, accessibleInterface, "GetChildren", nullptr, "(a(so))"));
    if (!reply) {
        return found;
    }
    GVariantIter* iter = nullptr;
    g_variant_get(reply.get(), "(a(so))", &iter);
    const char* childBus = nullptr;
    const char* childPath = nullptr;
    // Both strings point into the reply, so they are copied into the result before it is released.
    while (g_variant_iter_loop(iter, "(&s&o)", &childBus, &childPath)) {
        found.emplace_back(childBus, childPath);
    }
    g_variant_iter_free(iter);
    return found;
}

// Walks depth first with an explicit stack, parents before children: a root with children A and B,
// where A has a child C, gives root, A, C, B.
std::vector<AccessibilityBus::Node> AccessibilityBus::tree(const std::string& bus,
                                                           const std::string& path) {
    std::vector<Node> nodes;
    std::vector<std::pair<std::string, std::string>> toVisit{{bus, path}};
    // Visited nodes are not remembered, so a cycle repeats its nodes until the list holds 3000 of
    // them.
    while (!toVisit.empty() && nodes.size() < nodeLimit) {
        // The pair is moved out before pop_back() destroys the element it came from.
        auto [nodeBus, nodePath] = std::move(toVisit.back());
        toVisit.pop_back();
        Node node{nodeBus, nodePath, "", ""};
        if (glib::GUniquePtr<GVariant> role{
                call(nodeBus, nodePath, accessibleInterface, "GetRoleName", nullptr, "(s)")}) {
            const char* text = nullptr;
            g_variant_get(role.get(), "(&s)", &text);
            node.role = text;
        }
        // The engine's page accessibles give their role by number only.
        if (glib::GUniquePtr<GVariant> role{
                node.role.empty()
                    ? call(nodeBus, nodePath, accessibleInterface, "GetRole", nullptr, "(u)")
                    : nullptr}) {
            unsigned number = 0;
            g_variant_get(role.get(), "(u)", &number);
            node.role = roleName(number);
        }
        if (glib::GUniquePtr<GVariant> name{
                call(nodeBus, nodePath, "org.freedesktop.DBus.Properties", "Get",
                     g_variant_new("(ss)", accessibleInterface, "Name"), "(v)")}) {
            // The property arrives as a variant inside a one-element tuple, so it is unwrapped
            // twice. A value that is not a string leaves the name empty.
            glib::GUniquePtr<GVariant> value(g_variant_get_child_value(name.get(), 0));
            glib::GUniquePtr<GVariant> text(g_variant_get_variant(value.get()));
            if (g_variant_is_of_type(text.get(), G_VARIANT_TYPE_STRING)) {
                node.name = g_variant_get_string(text.get(), nullptr);
            }
        }
        // A node whose queries failed is still listed, with an empty role or name.
        nodes.push_back(node);
        const auto below = children(nodeBus, nodePath);
        // In order: the last pushed is visited first.
        toVisit.insert(toVisit.end(), below.rbegin(), below.rend());
    }
    return nodes;
}

// The registry's root has the running applications as its children. The bus is asked which process
// owns each one's connection, and the first that belongs to this process is walked. The result is
// empty if none does.
std::vector<AccessibilityBus::Node> AccessibilityBus::applicationTree() {
    const unsigned ours = static_cast<unsigned>(getpid());
    for (const auto& [appBus, appPath] : children("org.a11y.atspi.Registry", rootPath)) {
        glib::GUniquePtr<GVariant> pid(call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                            "org.freedesktop.DBus", "GetConnectionUnixProcessID",
                                            g_variant_new("(s)", appBus.c_str()), "(u)"));
        // Stays 0 when the bus gives no answer, which never equals this process's own id.
        unsigned owner = 0;
        if (pid) {
            g_variant_get(pid.get(), "(u)", &owner);
        }
        if (owner == ours) {
            return tree(appBus, appPath);
        }
    }
    return {};
}

// Page processes are not looked up by name: every connection on the bus is asked whether it has
// objects under pagesPath. The node limit applies to each page's tree separately.
std::vector<AccessibilityBus::Node> AccessibilityBus::pageTrees() {
    std::vector<Node> nodes;
    glib::GUniquePtr<GVariant> names(call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                          "org.freedesktop.DBus", "ListNames", nullptr, "(as)"));
    if (!names) {
        return nodes;
    }
    GVariantIter* iter = nullptr;
    g_variant_get(names.get(), "(as)", &iter);
    const char* name = nullptr;
    while (g_variant_iter_loop(iter, "&s", &name)) {
        // Names without a leading ":" are aliases of connections that are also listed by their
        // unique name, so following them would list a page twice.
        if (name[0] != ':') {
            continue;
        }
        glib::GUniquePtr<GVariant> xml(call(name, pagesPath, "org.freedesktop.DBus.Introspectable",
                                            "Introspect", nullptr, "(s)"));
        // A connection that has nothing at this path answers with an error and is passed over.
        if (!xml) {
            continue;
        }
        const char* text = nullptr;
        g_variant_get(xml.get(), "(&s)", &text);
        const glib::GUniquePtr<GDBusNodeInfo> info(g_dbus_node_info_new_for_xml(text, nullptr));
        // Introspection gives child paths relative to the object asked, so each is appended to
        // pagesPath. The array ends with a null pointer, and XML that cannot be parsed gives no
        // roots.
        for (GDBusNodeInfo** root = info ? info->nodes : nullptr; root && *root; ++root) {
            const auto page = tree(name, std::string(pagesPath) + "/" + (*root)->path);
            nodes.insert(nodes.end(), page.begin(), page.end());
        }
    }
    g_variant_iter_free(iter);
    return nodes;
}

// Role and name must both match exactly. With several matches the first in document order is
// returned, as a copy independent of the list.
std::optional<AccessibilityBus::Node> AccessibilityBus::find(const std::vector<Node>& nodes,
                                                             const std::string& role,
                                                             const std::string& name) {
    for (const auto& node : nodes) {
        if (node.role == role && node.name == name) {
            return node;
        }
    }
    return std::nullopt;
}

}  // namespace quorla::e2e
