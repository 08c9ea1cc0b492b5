/*
 * Keeps the stored session as one optional string that a write replaces, a read returns within a
 * size cap and `setAside` moves to a second field.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ports/SessionStorePort.h"

namespace quorla::fake {

// The session file as a string; tests read what was written and make writes fail.
class FakeSessionStore final : public SessionStorePort {
public:
    Reading read(std::size_t largest) override {
        // A text of exactly `largest` bytes is still read.
        if (text && text->size() > largest) {
            return {std::nullopt, "", true};
        }
        return {text, readProblem};
    }
    std::optional<std::string> write(const std::string& written) override {
        // Counted before the refusal, so a failed write shows here while `text` keeps its old
        // value.
        ++writes;
        if (writeProblem) {
            return writeProblem;
        }
        text = written;
        return std::nullopt;
    }
    std::string setAside() override {
        setAsideText = text;
        text.reset();
        return "session.json.bad";
    }

    std::optional<std::string> text;
    std::string readProblem;
    std::optional<std::string> writeProblem;
    std::optional<std::string> setAsideText;
    int writes = 0;
};

}  // namespace quorla::fake
