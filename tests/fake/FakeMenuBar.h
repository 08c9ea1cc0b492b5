#pragma once

#include "core/NativeMenu.h"
#include "ports/MenuBarPort.h"

namespace quorla::fake {

// Keeps the last menu bar it was asked to show.
class FakeMenuBar final : public MenuBarPort {
public:
    void show(const NativeMenu& menuBar) override {
        shown = menuBar;
        ++shows;
    }

    NativeMenu shown;
    int shows = 0;
};

}  // namespace quorla::fake
