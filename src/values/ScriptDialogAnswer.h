#pragma once

#include <optional>
#include <string>

namespace quorla {

// What the page gets back from a dialog: confirm's answer, and prompt's text (none for
// null).
struct ScriptDialogAnswer {
    bool confirmed = false;
    std::optional<std::string> text;
};

}  // namespace quorla
