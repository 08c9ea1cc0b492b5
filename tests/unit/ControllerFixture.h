#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FakeDesktop.h"
#include "FakeFiles.h"
#include "FakeLog.h"
#include "FakeMenuBar.h"
#include "FakeNotifications.h"
#include "FakeOpener.h"
#include "FakeRandom.h"
#include "FakeWindowSystem.h"
#include "TestUrls.h"
#include "core/StudioWindowController.h"
#include "core/WebAuthenticationBroker.h"

namespace quorla::test {

// One studio window on the fake platform, with what it asked of the platform on record.
class ControllerFixture : public testing::Test {
public:
    std::unique_ptr<StudioWindowController> open(const std::string& pattern) {
        auto controller = std::make_unique<StudioWindowController>(siteUrl(pattern), services);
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

    Site site = productionSite();
    fake::FakeWindowSystem windowSystem;
    fake::FakeDesktop desktop;
    fake::FakeRandom random;
    fake::FakeOpener opener;
    WebAuthenticationBroker signInSessions{desktop};
    fake::FakeMenuBar menuBarPort;
    MenuBar menuBar{menuBarPort};
    fake::FakeNotifications notifications;
    fake::FakeLog log;
    fake::FakeFiles files;
    MediaPermissions media{site};
    RunningDownloads downloads;
    WindowServices services{
        site,     windowSystem,   desktop,
        random,   signInSessions, opener,
        menuBar,  notifications,  log,
        files,    media,          std::make_shared<WindowlessDialogs>(windowSystem),
        downloads};
    fake::FakeWebView* webView = nullptr;
    fake::FakeWindow* window = nullptr;
};

}  // namespace quorla::test
