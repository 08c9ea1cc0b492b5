#pragma once

#include <optional>
#include <string>

#include "ports/DownloadsViewPort.h"
#include "ports/FindBarPort.h"
#include "ports/SignInBarPort.h"
#include "ports/WebViewPort.h"
#include "values/Color.h"
#include "values/MenuCommand.h"
#include "values/NativeMenu.h"
#include "values/Point.h"
#include "values/WindowFrame.h"

namespace quorla {

// One top-level window holding one web view, which it owns; its bars are reached by role.
class WindowPort {
public:
    virtual ~WindowPort() = default;
    virtual WebViewPort& webView() = 0;
    virtual SignInBarPort& signInBar() = 0;
    virtual FindBarPort& findBar() = 0;
    virtual DownloadsViewPort& downloadsView() = 0;

    virtual void setTitle(const std::string& title) = 0;
    virtual std::string title() const = 0;
    virtual void setBackground(const Color& color) = 0;
    // Shows the window and brings it to the front with keyboard focus.
    virtual void present() = 0;
    virtual bool isVisible() const = 0;
    // The top-left corner on screen; none where the windowing system does not tell
    // applications where their windows are (Wayland).
    virtual std::optional<Point> topLeft() const = 0;
    // Ignored where the windowing system places windows itself.
    virtual void setTopLeft(const Point& point) = 0;
    // Closes the window now, whatever its page would say.
    virtual void close() = 0;
    // Its size and states now.
    virtual WindowFrame frame() const = 0;
    virtual void minimize() = 0;
    // Between the user's size and filling the screen.
    virtual void toggleMaximized() = 0;
    virtual void toggleFullscreen() = 0;
    // The page draws the title bar: the web view fills the window, and the window
    // controls and menus float over its top edge.
    virtual bool isTitlebarIntegrated() const = 0;
    virtual void setTitlebarIntegrated(bool integrated) = 0;
    // Moves the window with the pointer from the last press in it, as a drag of the
    // title bar would; nothing before the first press.
    virtual void beginMove() = 0;
    // The window's own menu bar: the application's menus, with this window's page menus and
    // undo labels in their places.
    virtual void showMenus(const NativeMenu& menus) = 0;
    // Whether a command of the window can act now (Back without history cannot).
    virtual void setCommandEnabled(MenuCommand command, bool enabled) = 0;
    // A short notice over the page, which goes by itself.
    virtual void showNotice(const std::string& text) = 0;
    // How far the page's load has come, shown while it lasts; none takes it away.
    virtual void showLoadProgress(std::optional<double> fraction) = 0;
};

}  // namespace quorla
