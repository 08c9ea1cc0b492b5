#pragma once

#include <gtest/gtest.h>

#include "FakeDesktop.h"
#include "FakeFiles.h"
#include "FakeLog.h"
#include "FakeMenuBar.h"
#include "FakeNotifications.h"
#include "FakeRandom.h"
#include "FakeWebView.h"
#include "FakeWindow.h"
#include "FakeWindowSystem.h"
#include "core/AppDelegate.h"

namespace quorla::test {

// The application delegate on a fake platform.
class AppDelegateFixture : public testing::Test {
protected:
    static fake::FakeWebView* viewOf(StudioWindowController* controller) {
        return static_cast<fake::FakeWebView*>(&controller->webView().port());
    }
    static fake::FakeWindow* windowOf(StudioWindowController* controller) {
        return static_cast<fake::FakeWindow*>(controller->window());
    }

    fake::FakeWindowSystem windowSystem;
    fake::FakeDesktop desktop;
    fake::FakeRandom random;
    fake::FakeMenuBar menuBar;
    fake::FakeNotifications notifications;
    fake::FakeLog log;
    fake::FakeFiles files;
    AppDelegate delegate{
        AppDelegate::Platform{windowSystem, desktop, random, menuBar, notifications, log, files}};
};

}  // namespace quorla::test
