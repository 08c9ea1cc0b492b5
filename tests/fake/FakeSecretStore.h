#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ports/SecretStorePort.h"

namespace quorla::fake {

// A keyring that answers when the test says so.
class FakeSecretStore final : public SecretStorePort {
public:
    void read(std::function<void(Reading)> done) override {
        ++reads;
        pendingRead = std::move(done);
    }
    void write(const std::string& text,
               std::function<void(std::optional<std::string>)> done) override {
        written.push_back(text);
        pendingWrites.push_back(std::move(done));
    }

    void answerRead(Reading reading) {
        auto done = std::move(pendingRead);
        pendingRead = nullptr;
        done(std::move(reading));
    }
    // Answers every write asked so far, with the refusal given or as taken.
    void answerWrites(const std::optional<std::string>& refusal = std::nullopt) {
        auto writes = std::move(pendingWrites);
        pendingWrites.clear();
        for (auto& done : writes) {
            done(refusal);
        }
    }

    int reads = 0;
    std::function<void(Reading)> pendingRead;
    std::vector<std::string> written;
    std::vector<std::function<void(std::optional<std::string>)>> pendingWrites;
};

}  // namespace quorla::fake
