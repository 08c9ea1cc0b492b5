#pragma once

namespace quorla {

// How a provider sign-in ended without a code: the user gave up, or it failed.
enum class WebAuthenticationError {
    // The user dismissed the sign-in.
    canceledLogin,
    failed,
};

}  // namespace quorla
