#pragma once

#include "ports/DesktopPort.h"

namespace quorla::gtk {

// The user's default handlers, through GIO's MIME and URI-scheme associations.
class GtkDesktop final : public DesktopPort {
public:
    bool openExternal(const Url& url) override;
    void copyText(const std::string& text) override;
};

}  // namespace quorla::gtk
