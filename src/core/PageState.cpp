/*
 * Keeps what the page asked for and passes it on to the window and, while isFront() holds, to the
 * shared menu bar and launcher. The badge, menus and labels are stored before they are published,
 * so a window behind loses nothing: windowBecameFront() replays the stored values.
 */
#include "core/PageState.h"

#include "core/MainMenu.h"
#include "values/LauncherBadge.h"

namespace quorla {

PageState::PageState(Outputs outputs) : outputs_(std::move(outputs)) {
    showOwnMenus();
}

void PageState::showOwnMenus() {
    if (outputs_.window == nullptr) {
        return;
    }
    // Built anew on each call, so menus the page has taken back leave nothing behind in the
    // window.
    NativeMenu own = MainMenu::build();
    StudioMenus::place(own, menus_, outputs_.windowId);
    MainMenu::applyUndo(own, undoLabel_, redoLabel_, outputs_.windowId);
    outputs_.window->showMenus(own);
}

bool PageState::isFront() const {
    if (outputs_.window == nullptr) {
        return false;
    }
    WindowPort* key = outputs_.windowSystem.keyWindow();
    // With no key window, a state that has a window counts as front, so a badge set while another
    // application has the focus still reaches the launcher.
    return key == outputs_.window || key == nullptr;
}

void PageState::setBadge(const std::string& text) {
    badge_ = text;
    if (isFront()) {
        outputs_.desktop.setLauncherBadge(LauncherBadge::fromText(text));
    }
}

void PageState::setMenus(std::vector<StudioMenus::Menu> menus) {
    menus_ = std::move(menus);
    showOwnMenus();
    if (isFront()) {
        StudioMenus::show(outputs_.menuBar, menus_, outputs_.windowId);
    }
}

void PageState::setUndoLabels(const std::optional<std::string>& undo,
                              const std::optional<std::string>& redo) {
    undoLabel_ = undo;
    redoLabel_ = redo;
    showOwnMenus();
    if (isFront()) {
        MainMenu::showUndo(outputs_.menuBar, undo, redo, outputs_.windowId);
    }
}

void PageState::setTitlebar(bool integrated) {
    if (outputs_.window && outputs_.window->isTitlebarIntegrated() != integrated) {
        outputs_.window->setTitlebarIntegrated(integrated);
    }
}

void PageState::windowBecameFront() {
    outputs_.menuBar.batch([this] {
        StudioMenus::show(outputs_.menuBar, menus_, outputs_.windowId);
        MainMenu::showUndo(outputs_.menuBar, undoLabel_, redoLabel_, outputs_.windowId);
    });
    outputs_.desktop.setLauncherBadge(LauncherBadge::fromText(badge_));
}

void PageState::windowClosing() {
    // A window behind must not clear the shared places: they show what another window published.
    if (!isFront()) {
        return;
    }
    outputs_.menuBar.batch([this] {
        StudioMenus::show(outputs_.menuBar, {}, std::nullopt);
        MainMenu::showUndo(outputs_.menuBar, std::nullopt, std::nullopt, std::nullopt);
    });
    outputs_.desktop.setLauncherBadge(LauncherBadge::fromText(""));
}

void PageState::pageCommitted() {
    setTitlebar(false);
    outputs_.menuBar.batch([this] {
        // Going through the setters empties the stored values too; otherwise the next
        // windowBecameFront() would bring back the old page's menus and labels.
        setMenus({});
        setUndoLabels(std::nullopt, std::nullopt);
    });
    setBadge("");
}

}  // namespace quorla
