#pragma once

#include <optional>
#include <string>

namespace quorla {

// A page's alert, confirm or prompt, or its question before it is left.
struct ScriptDialog {
    enum class Kind { alert, confirm, prompt, beforeUnload };

    Kind kind = Kind::alert;
    std::string message;
    std::optional<std::string> defaultText;
};

}  // namespace quorla
