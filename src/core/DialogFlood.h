#pragma once

#include <chrono>
#include <cstdint>

#include "core/WeakSelf.h"
#include "ports/WindowSystemPort.h"

namespace quorla {

// Keeps a page from drowning its window in dialogs: a dialog opened soon after the previous
// one closed offers the user to refuse the page any more, and once refused, the page's
// alerts, confirms, prompts and questions are answered at once until its next document.
class DialogFlood {
public:
    // How soon after a dialog closes the next one counts as part of a flood.
    static constexpr std::chrono::milliseconds soon{3000};
    static constexpr const char* refuseLabel = "Don't allow this page to show more dialogs";

    explicit DialogFlood(WindowSystemPort& clock) : clock_(clock) {}
    DialogFlood(const DialogFlood&) = delete;
    DialogFlood& operator=(const DialogFlood&) = delete;

    // Whether a dialog opening now offers to refuse the page's further dialogs.
    bool offersRefusal() const { return closedRecently_; }
    // A dialog closed; `refuse` when the user chose to refuse the page any more.
    void dialogClosed(bool refuse);
    bool refused() const { return refused_; }
    // A new document may show dialogs again.
    void pageCommitted();

private:
    WindowSystemPort& clock_;
    bool closedRecently_ = false;
    bool refused_ = false;
    // Which close the pending timer is for: only the latest close's ends the flood.
    std::uint64_t closes_ = 0;
    WeakSelf<DialogFlood> weakSelf_{*this};
};

}  // namespace quorla
