#pragma once

#include <gtest/gtest.h>

#include "FakePlatform.h"
#include "FakeWebView.h"
#include "FakeWindow.h"
#include "TestUrls.h"
#include "core/AppDelegate.h"

namespace quorla::test {

// The application delegate on a fake platform.
class AppDelegateFixture : public testing::Test, protected fake::FakePlatform {
protected:
    static fake::FakeWebView* viewOf(StudioWindowController* controller) {
        return static_cast<fake::FakeWebView*>(&controller->webView().port());
    }
    static fake::FakeWindow* windowOf(StudioWindowController* controller) {
        return static_cast<fake::FakeWindow*>(controller->window());
    }

    // The fakes, a base, are made before the delegate and outlive it.
    AppDelegate delegate{platform(), productionSite()};
};

}  // namespace quorla::test
