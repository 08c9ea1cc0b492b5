#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/MenuBar.h"
#include "core/StudioMenus.h"
#include "ports/DesktopPort.h"
#include "ports/WindowPort.h"
#include "ports/WindowSystemPort.h"

namespace quorla {

// What a window's page asked to show outside its page: the launcher badge, its own menus,
// the labels of its undo and redo, and the title bar drawn into the page. Its window's own
// menu bar always shows its menus and labels; the application's menu bar and the launcher
// are shared by every window, so only the window in front publishes there. Each new page
// starts clean and must ask again.
class PageState {
public:
    struct Outputs {
        WindowSystemPort& windowSystem;
        MenuBar& menuBar;
        DesktopPort& desktop;
        // None for a window the platform could not make.
        WindowPort* window;
        std::string windowId;
    };

    explicit PageState(Outputs outputs);

    void setBadge(const std::string& text);
    void setMenus(std::vector<StudioMenus::Menu> menus);
    void setUndoLabels(const std::optional<std::string>& undo,
                       const std::optional<std::string>& redo);
    void setTitlebar(bool integrated);

    const std::string& badge() const { return badge_; }
    const std::vector<StudioMenus::Menu>& menus() const { return menus_; }
    const std::optional<std::string>& undoLabel() const { return undoLabel_; }
    const std::optional<std::string>& redoLabel() const { return redoLabel_; }

    // The window came to the front: what it shows replaces what the previous one showed.
    void windowBecameFront();
    // The window is closing: if it was in front, it takes what it showed along.
    void windowClosing();
    // A new page has committed.
    void pageCommitted();

private:
    // Key, or no window of ours has the focus (another application is in front).
    bool isFront() const;
    void showOwnMenus();

    Outputs outputs_;
    std::string badge_;
    std::vector<StudioMenus::Menu> menus_;
    std::optional<std::string> undoLabel_;
    std::optional<std::string> redoLabel_;
};

}  // namespace quorla
