#pragma once

#include <string>
#include <utility>
#include <vector>

#include "values/Url.h"

namespace quorla {

// A page load that the application starts itself. Such loads use the protocol's
// default cache policy and give up after a fixed time without an answer.
struct PageRequest {
    explicit PageRequest(Url target) : url(std::move(target)) {}

    Url url;
    int timeoutSeconds = 60;
    std::string method = "GET";
    // A form post: its fields, and the body they make with its content type.
    std::vector<std::pair<std::string, std::string>> formFields;
    std::string body;
    std::string contentType;
};

}  // namespace quorla
