#pragma once

namespace quorla {

// Whether the user has clicked, tapped or typed in the page since it was loaded: only then
// may the page hold its window with a question before it is left, so a page the user was
// merely shown cannot trap them. Only the platform's real input counts; the page's own
// scripts cannot reach it.
class UserActivation {
public:
    void userTouched() { touched_ = true; }
    // A new document starts untouched.
    void pageCommitted() { touched_ = false; }
    bool touched() const { return touched_; }

private:
    bool touched_ = false;
};

}  // namespace quorla
