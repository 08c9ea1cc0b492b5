#pragma once

#include <optional>
#include <string>

namespace quorla {

// A page's alert, confirm or prompt.
struct ScriptDialog {
    enum class Kind { alert, confirm, prompt };

    Kind kind = Kind::alert;
    std::string message;
    std::optional<std::string> defaultText;
};

}  // namespace quorla
