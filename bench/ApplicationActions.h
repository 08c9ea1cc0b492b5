#pragma once

#include <gio/gio.h>

#include <string>
#include <vector>

namespace quorla::bench {

// A GtkApplication's actions on its session bus, as GTK exports them: the application's own at
// the object path made from its id, each window's under "<that path>/window/<id>".
class ApplicationActions {
public:
    ApplicationActions(GDBusConnection* bus, const std::string& applicationId);

    // Asks for the action without waiting for an answer.
    void activate(const std::string& action) const;
    void activateInWindow(unsigned window, const std::string& action) const;

    // The ids of the windows the application exports now, in ascending order. Throws
    // std::runtime_error when the application does not answer.
    std::vector<unsigned> windows() const;

private:
    void call(const std::string& path, const std::string& action) const;

    GDBusConnection* bus_;
    std::string applicationId_;
    std::string path_;
};

}  // namespace quorla::bench
