#pragma once

#include <functional>
#include <optional>
#include <string>

namespace quorla {

// The user's keyring, holding one secret of the application's own: the site's cookies.
class SecretStorePort {
public:
    struct Reading {
        enum class Outcome {
            found,
            // The keyring answers and holds nothing of ours yet.
            absent,
            // No keyring answers, or it would not open (its unlocking was refused).
            unavailable,
        };
        Outcome outcome = Outcome::unavailable;
        std::string text;
        // In words, when the keyring is unavailable.
        std::string problem;
    };

    virtual ~SecretStorePort() = default;
    // Asks the keyring, which may first ask the user to unlock it; answered exactly once.
    virtual void read(std::function<void(Reading)> done) = 0;
    // Replaces the secret; gives why it could not, or none.
    virtual void write(const std::string& text,
                       std::function<void(std::optional<std::string>)> done) = 0;
};

}  // namespace quorla
