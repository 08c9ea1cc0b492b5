#pragma once

#include <string>
#include <vector>

namespace quorla {

// A view's back/forward list as the engine hands it over: its state in the engine's own
// serialised form, which nothing but the engine reads, and the address of every page in it,
// which is what the studio decides by.
struct PageHistory {
    std::string state;
    std::vector<std::string> pages;
};

}  // namespace quorla
