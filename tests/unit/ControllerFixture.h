/*
 * Opens studio windows on the fake platform for tests and builds link clicks for them, with
 * webView and window following the latest open().
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FakeWindowServices.h"
#include "TestUrls.h"
#include "core/StudioWindowController.h"
#include "core/WebAuthenticationBroker.h"

namespace quorla::test {

// One studio window on the fake platform, with what it asked of the platform on record.
class ControllerFixture : public testing::Test, public fake::FakeWindowServices {
public:
    std::unique_ptr<StudioWindowController> open(const std::string& pattern) {
        auto controller = std::make_unique<StudioWindowController>(siteUrl(pattern), services);
        // The constructor has just added its view and window, so they are last in their lists.
        webView = windowSystem.webViews().back();
        window = windowSystem.windows().back();
        return controller;
    }

    static NavigationAction link(
        const std::string& pattern,
        NavigationAction::Target target = NavigationAction::Target::mainFrame) {
        NavigationAction action;
        action.target = target;
        action.url = Url::parse(siteText(pattern));
        action.linkActivated = true;
        return action;
    }

    // Borrowed pointers, null until the first open(), and moved on by each later one.
    fake::FakeWebView* webView = nullptr;
    fake::FakeWindow* window = nullptr;
};

}  // namespace quorla::test
