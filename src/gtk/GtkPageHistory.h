#pragma once

#include <webkit/webkit.h>

#include <optional>
#include <string>

#include "values/PageHistory.h"

namespace quorla::gtk {

// A view's back/forward list taken out of the engine and put back, in the engine's own
// serialised form.
class GtkPageHistory {
public:
    static std::optional<PageHistory> of(WebKitWebView* view);
    static bool restore(WebKitWebView* view, const std::string& state, const std::string& page);
};

}  // namespace quorla::gtk
