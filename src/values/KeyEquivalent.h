#pragma once

#include <string>

namespace quorla {

// A keyboard shortcut: one key character and modifier flags. The flags keep the values
// menus are described with (command is the primary modifier, Control on Linux).
struct KeyEquivalent {
    static constexpr unsigned command = 0x100000;
    static constexpr unsigned shift = 0x20000;
    static constexpr unsigned option = 0x80000;
    static constexpr unsigned control = 0x40000;

    std::string key;
    unsigned modifiers = 0;

    friend bool operator==(const KeyEquivalent&, const KeyEquivalent&) = default;
};

}  // namespace quorla
