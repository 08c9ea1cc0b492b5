#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/Color.h"
#include "core/StudioWebView.h"
#include "core/WindowServices.h"
#include "ports/WebViewObserver.h"
#include "ports/WindowObserver.h"
#include "ports/WindowPort.h"

namespace quorla {

// Owns one studio window and its web view, and keeps the window in step with the page.
class StudioWindowController final : public WebViewObserver, public WindowObserver {
public:
    // The window colour until the page supplies one: #121315.
    static constexpr Color studioCanvas{18.0 / 255, 19.0 / 255, 21.0 / 255, 1.0};
    static constexpr const char* defaultTitle = "Quorla Studio";

    // Builds the hidden window and starts loading the first page.
    StudioWindowController(const Url& url, WindowServices services);
    ~StudioWindowController() override;
    StudioWindowController(const StudioWindowController&) = delete;
    StudioWindowController& operator=(const StudioWindowController&) = delete;

    StudioWebView& webView() { return webView_; }
    const StudioWebView& webView() const { return webView_; }
    WindowPort* window() { return window_.get(); }
    // Upper-case UUID text; notifications carry it to find the window again.
    const std::string& id() const { return id_; }

    // Told when the window is about to close; the owner then lets go of us.
    std::function<void(StudioWindowController&)> onClose;

    void showWindow();
    // Brings the window forward and shows the site path in it, unless it already does.
    void reveal(const std::optional<std::string>& path);

    void windowWillClose() override;

    void webViewURLChanged() override;
    void webViewTitleChanged() override;
    void webViewPageBackgroundChanged() override;
    void webViewDidFinish() override;

private:
    void applyPageBackground();

    WindowServices services_;
    std::string id_;
    StudioWebView webView_;
    std::unique_ptr<WindowPort> window_;
};

}  // namespace quorla
