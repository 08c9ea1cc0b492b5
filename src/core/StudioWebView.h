#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/LoadTimeout.h"
#include "ports/DesktopPort.h"
#include "ports/WebViewPort.h"
#include "ports/WindowPort.h"
#include "values/ContextMenuEntry.h"
#include "values/Url.h"

namespace quorla {

// The web view of a studio window: the engine's view plus the behaviours the studio
// adds to it, so a page that draws its own title bar can move and zoom the window.
class StudioWebView {
public:
    // The view belongs to its window, which outlives this object. The clock times the
    // application's loads, whose failures the observer hears of; `loadTimeLimit`, when given,
    // is every such load's time instead of the one it asks for.
    StudioWebView(WebViewPort& port, WindowSystemPort& clock, PageLoadObserver& observer,
                  std::optional<std::chrono::milliseconds> loadTimeLimit = std::nullopt)
        : port_(port), loadTimeout_(clock, port, observer, loadTimeLimit) {}

    // The window the view fills and the desktop it lives on; both outlive the view's use.
    void attach(WindowPort* window, DesktopPort* desktop);

    WebViewPort& port() { return port_; }
    const WebViewPort& port() const { return port_; }

    // The current URL, none before the first load or when the engine reports one
    // that does not parse.
    std::optional<Url> url() const;
    // Loads a page as the application's own request (default cache policy, time-out).
    void load(const Url& url);
    void load(const PageRequest& request);
    // Loads a page with the back/forward list it had, given in the engine's own form: as the
    // list's current page when it is that page, else after it (or alone, when the engine
    // refuses the list).
    void load(const Url& url, const std::string& history);
    // Gives up on the application's own loads that show nothing in time.
    LoadTimeout& loadTimeout() { return loadTimeout_; }

    // Moves the window from the last press in it, if its button is still held.
    void dragWindow();
    // What a double click on the title bar does on this desktop.
    void titleBarDoubleClick();

    // The engine's items that would take the page out of the window or load it anew.
    static const std::set<std::string>& dropped();
    // The entries of a context menu to keep: the dropped items go, and the separators
    // they leave at the top, doubled or at the end go with them.
    static std::vector<size_t> trimContextMenu(const std::vector<ContextMenuEntry>& entries);

private:
    WebViewPort& port_;
    LoadTimeout loadTimeout_;
    WindowPort* window_ = nullptr;
    DesktopPort* desktop_ = nullptr;
};

}  // namespace quorla
