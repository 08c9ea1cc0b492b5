#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "FakeWindowServices.h"
#include "core/BridgeHandler.h"
#include "core/RunningDownloads.h"
#include "core/StudioWindowController.h"
#include "core/WebAuthenticationBroker.h"

namespace quorla::fuzz {

// One studio window of the production site on the fake platform, made afresh for every
// input so that no input sees what an earlier one left behind.
class FuzzStudio : public fake::FakeWindowServices {
public:
    FuzzStudio() : controller(*Site::production().resolve("/books/1"), services) {
        webView = windowSystem.webViews().back();
        window = windowSystem.windows().back();
    }

    // A call of the site's page, as the relay hands it on.
    void receive(std::string body) {
        const std::string host = *site.baseURL().host();
        controller.webViewDidReceiveScriptMessage(
            {true, site.baseURL().scheme(), host, std::move(body)});
        windowSystem.runPosted();
    }

    // A call of the given type whose payload is the input as it is, JSON or not.
    void receive(std::string_view type, std::string_view payload) {
        receive("{\"type\":\"" + std::string(type) + "\",\"payload\":" + std::string(payload) +
                "}");
    }

    StudioWindowController controller;
    fake::FakeWebView* webView = nullptr;
    fake::FakeWindow* window = nullptr;
};

}  // namespace quorla::fuzz
