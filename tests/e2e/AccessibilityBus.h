#pragma once

#include <gio/gio.h>

#include <optional>
#include <string>
#include <vector>

#include "glib/GObjectRef.h"

namespace quorla::e2e {

// The accessibility bus as a screen reader sees it, read over AT-SPI. The studio runs in
// the test's own process, so every call waits on the main loop rather than blocking it.
class AccessibilityBus {
public:
    struct Node {
        std::string bus;
        std::string path;
        std::string role;
        std::string name;
    };

    // Connects to the session's accessibility bus.
    AccessibilityBus();

    // The accessibles under this process's application root, as the registry lists it.
    std::vector<Node> applicationTree();
    // The accessibles of the engine's page processes: each publishes its page's tree under
    // a root of its own on the bus.
    std::vector<Node> pageTrees();
    // The node and every accessible below it, across processes where a child lives in
    // another one.
    std::vector<Node> subtree(const Node& node) { return tree(node.bus, node.path); }
    static std::optional<Node> find(const std::vector<Node>& nodes, const std::string& role,
                                    const std::string& name);

private:
    GVariant* call(const std::string& bus, const std::string& path, const char* interface,
                   const char* method, GVariant* parameters, const char* replyType);
    std::vector<Node> tree(const std::string& bus, const std::string& path);
    std::vector<std::pair<std::string, std::string>> children(const std::string& bus,
                                                              const std::string& path);

    glib::GObjectRef<GDBusConnection> bus_;
};

}  // namespace quorla::e2e
