#include "core/MenuBar.h"

namespace quorla {

void MenuBar::install(NativeMenu menu) {
    menu_ = std::move(menu);
    changed();
}

void MenuBar::changed() {
    if (menu_) {
        port_.show(*menu_);
    }
}

}  // namespace quorla
