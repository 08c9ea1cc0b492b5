/*
 * Wires the fakes and the real core objects into one `WindowServices` that tests can hand to
 * windows. Members are built in the order they are declared and destroyed in reverse, so a member
 * must stand below those its initialiser names. Moving one up would hand out an object that does
 * not exist yet.
 */
#pragma once

#include <memory>

#include "FakeDesktop.h"
#include "FakeFiles.h"
#include "FakeLog.h"
#include "FakeMenuBar.h"
#include "FakeNotifications.h"
#include "FakeOpener.h"
#include "FakeRandom.h"
#include "FakeSessionStore.h"
#include "FakeWindowSystem.h"
#include "core/DownloadList.h"
#include "core/MediaPermissions.h"
#include "core/MenuBar.h"
#include "core/RunningDownloads.h"
#include "core/Site.h"
#include "core/WebAuthenticationBroker.h"
#include "core/WindowServices.h"
#include "core/WindowlessDialogs.h"

namespace quorla::fake {

// Every service a studio window needs, on the fake platform, for the production site. It
// must outlive the windows made with `services`.
struct FakeWindowServices {
    Site site{Site::production()};
    FakeWindowSystem windowSystem;
    FakeDesktop desktop;
    FakeRandom random;
    FakeOpener opener;
    WebAuthenticationBroker signInSessions{desktop};
    FakeMenuBar menuBarPort;
    MenuBar menuBar{menuBarPort};
    FakeNotifications notifications;
    FakeLog log;
    FakeFiles files;
    MediaPermissions media{site};
    DownloadList downloadList{desktop, notifications};
    // Declared ahead of `downloads`, which is given this same pointer, as is `services`.
    std::shared_ptr<WindowlessDialogs> windowlessDialogs =
        std::make_shared<WindowlessDialogs>(windowSystem);
    RunningDownloads downloads{files, windowSystem, downloadList, windowlessDialogs};
    FakeSessionStore sessionStore;
    SessionKeeper session{windowSystem, sessionStore, log, site};
    // Comes last because it draws on members above; the values are matched by position, so their
    // order must follow `WindowServices`.
    WindowServices services{
        site,      windowSystem,  desktop, random,      signInSessions, opener,
        menuBar,   notifications, log,     files,       media,          windowlessDialogs,
        downloads, downloadList,  session, std::nullopt};
};

}  // namespace quorla::fake
