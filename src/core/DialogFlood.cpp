/*
 * Tracks a page's dialog closes with a flag that a timer clears and a new document resets.
 */
#include "core/DialogFlood.h"

namespace quorla {

void DialogFlood::dialogClosed(bool refuse) {
    refused_ = refused_ || refuse;
    closedRecently_ = true;
    const std::uint64_t close = ++closes_;
    clock_.postAfter(soon, [self = weakSelf_.ref(), close] {
        if (DialogFlood* flood = self.get(); flood != nullptr && flood->closes_ == close) {
            flood->closedRecently_ = false;
        }
    });
}

void DialogFlood::pageCommitted() {
    refused_ = false;
    closedRecently_ = false;
    // Outdates any pending timer, so it cannot clear the flag for the new document's dialogs.
    ++closes_;
}

}  // namespace quorla
