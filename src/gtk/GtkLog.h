#pragma once

#include "ports/LogPort.h"

namespace quorla::gtk {

// GLib's structured log, which reaches the journal.
class GtkLog final : public LogPort {
public:
    void log(const std::string& line) override;
};

}  // namespace quorla::gtk
