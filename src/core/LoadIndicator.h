#pragma once

#include <chrono>
#include <memory>

#include "ports/WindowPort.h"
#include "ports/WindowSystemPort.h"

namespace quorla {

// Shows a load's progress in its window once the load has lasted a moment: a quick load
// shows nothing, a slow one shows how far it has come until it ends.
class LoadIndicator {
public:
    static constexpr std::chrono::milliseconds delay{500};

    LoadIndicator(WindowSystemPort& windowSystem, WindowPort* window)
        : windowSystem_(windowSystem), window_(window) {}

    // The view's load state, whenever it may have changed.
    void update(bool loading, double progress);

private:
    void show();

    WindowSystemPort& windowSystem_;
    WindowPort* window_;
    bool loading_ = false;
    bool shown_ = false;
    double progress_ = 0;
    // Each load's wait ends with the load: a later one waits afresh.
    std::shared_ptr<int> load_ = std::make_shared<int>(0);
};

}  // namespace quorla
