#include "core/StudioWebView.h"

namespace quorla {

StudioWebView::StudioWebView(std::unique_ptr<WebViewPort> port) : port_(std::move(port)) {}

std::optional<Url> StudioWebView::url() const {
    const auto uri = port_->uri();
    if (!uri) {
        return std::nullopt;
    }
    return Url::parse(*uri);
}

void StudioWebView::load(const Url& url) {
    port_->load(PageRequest{url});
}

}  // namespace quorla
