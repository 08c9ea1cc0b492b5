#pragma once

#include <optional>
#include <string>

#include "ports/DesktopPort.h"

namespace quorla::gtk {

// The user's default handlers, through GIO's MIME and URI-scheme associations.
class GtkDesktop final : public DesktopPort {
public:
    // The launcher knows the application by its desktop file, named after the id.
    explicit GtkDesktop(std::string applicationId) : applicationId_(std::move(applicationId)) {}

    bool openExternal(const Url& url) override;
    void copyText(const std::string& text) override;
    void setLauncherBadge(const LauncherBadge& badge) override;
    std::string titlebarDoubleClickAction() override;
    void openFile(const std::string& path) override;
    void showInFolder(const std::string& path) override;

    static constexpr const char* launcherEntryPath = "/com/quorla/Studio/LauncherEntry";

private:
    std::string applicationId_;
    // What the launcher was last told: pages may set the same badge thousands of times.
    std::optional<LauncherBadge> announced_;
};

}  // namespace quorla::gtk
