#pragma once

namespace quorla {

enum class WebAuthenticationError {
    // The user dismissed the sign-in.
    canceledLogin,
    failed,
};

}  // namespace quorla
