#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quorla::fuzz {

// The fuzzer's bytes as the text a decoder is handed; nothing guarantees it is UTF-8.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size)
        : text_(reinterpret_cast<const char*>(data), size) {}

    std::string_view text() const { return text_; }

    // The part before the first newline, and the rest after it (empty without one).
    std::string_view firstLine() const { return text_.substr(0, text_.find('\n')); }
    std::string_view afterFirstLine() const {
        const std::size_t end = text_.find('\n');
        return end == std::string_view::npos ? std::string_view() : text_.substr(end + 1);
    }

private:
    std::string_view text_;
};

}  // namespace quorla::fuzz
