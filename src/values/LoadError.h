#pragma once

#include <optional>
#include <string>

namespace quorla {

// Why a page did not load, as the engine reports it, for the error page and its retry rules.
struct LoadError {
    enum class Kind {
        // The load was stopped: by the user, by a newer load, or by us.
        cancelled,
        // A navigation we refused or turned into a download.
        interruptedByPolicyChange,
        other,
    };

    Kind kind = Kind::other;
    // The engine's own words for what went wrong.
    std::string description;
    // The address that could not be loaded, when the engine names one.
    std::optional<std::string> failingUri;
    // The page had already started to show when the load failed.
    bool afterCommit = false;
};

}  // namespace quorla
