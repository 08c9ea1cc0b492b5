#pragma once

namespace quorla {

// What a web view reports to its window's core, always on the main thread.
class WebViewObserver {
public:
    virtual ~WebViewObserver() = default;
    virtual void webViewURLChanged() = 0;
    virtual void webViewTitleChanged() = 0;
    virtual void webViewPageBackgroundChanged() = 0;
    // A main-frame load finished successfully.
    virtual void webViewDidFinish() = 0;
};

}  // namespace quorla
