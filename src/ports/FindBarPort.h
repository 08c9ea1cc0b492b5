#pragma once

namespace quorla {

// Searching the page's text; the bar runs the search itself.
class FindBarPort {
public:
    virtual ~FindBarPort() = default;
    virtual void showFindBar() = 0;
};

}  // namespace quorla
