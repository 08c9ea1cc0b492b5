#pragma once

#include "FakeDesktop.h"
#include "FakeFiles.h"
#include "FakeLog.h"
#include "FakeMenuBar.h"
#include "FakeNotifications.h"
#include "FakeRandom.h"
#include "FakeSessionStore.h"
#include "FakeWindowSystem.h"
#include "core/AppDelegate.h"

namespace quorla::fake {

// Every fake service an application delegate needs; it must outlive the delegate.
struct FakePlatform {
    FakeWindowSystem windowSystem;
    FakeDesktop desktop;
    FakeRandom random;
    FakeMenuBar menuBar;
    FakeNotifications notifications;
    FakeLog log;
    FakeFiles files;
    FakeSessionStore session;

    AppDelegate::Platform platform() {
        return {windowSystem, desktop, random, menuBar, notifications, log, files, session};
    }
};

}  // namespace quorla::fake
