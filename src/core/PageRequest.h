#pragma once

#include "core/Url.h"

namespace quorla {

// A page load that the application starts itself. Such loads use the protocol's
// default cache policy and give up after a fixed time without an answer.
struct PageRequest {
    Url url;
    int timeoutSeconds = 60;
};

}  // namespace quorla
