#pragma once

#include "ports/MenuBarPort.h"
#include "values/NativeMenu.h"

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
