/*
 * Holds the menu and passes it to the port, putting off the display while a batch runs.
 */
#include "core/MenuBar.h"

namespace quorla {

void MenuBar::install(NativeMenu menu) {
    menu_ = std::move(menu);
    changed();
}

void MenuBar::changed() {
    if (batching_ > 0) {
        pending_ = true;
        return;
    }
    if (menu_) {
        port_.show(*menu_);
    }
}

void MenuBar::batch(const std::function<void()>& changes) {
    // Counts nested batches, so only the outermost shows the menu; the destructor lowers the count
    // even if changes throws.
    struct Depth {
        int& count;
        explicit Depth(int& counter) : count(++counter) {}
        ~Depth() { --count; }
    };
    {
        const Depth depth(batching_);
        changes();
    }
    if (batching_ == 0 && pending_) {
        pending_ = false;
        changed();
    }
}

}  // namespace quorla
