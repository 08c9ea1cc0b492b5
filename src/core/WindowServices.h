#pragma once

#include <chrono>
#include <optional>

#include "core/DownloadList.h"
#include "core/MediaPermissions.h"
#include "core/MenuBar.h"
#include "core/RunningDownloads.h"
#include "core/SessionKeeper.h"
#include "core/Site.h"
#include "core/WebAuthenticationBroker.h"
#include "core/WindowOpener.h"
#include "core/WindowlessDialogs.h"
#include "ports/DesktopPort.h"
#include "ports/FilePort.h"
#include "ports/LogPort.h"
#include "ports/NotificationPort.h"
#include "ports/RandomPort.h"
#include "ports/WindowSystemPort.h"

namespace quorla {

// What windows work with: the site, the platform, the application's other windows, and
// the application-wide sign-in.
struct WindowServices {
    const Site& site;
    WindowSystemPort& windowSystem;
    DesktopPort& desktop;
    RandomPort& random;
    WebAuthenticationBroker& signInSessions;
    WindowOpener& opener;
    MenuBar& menuBar;
    NotificationPort& notifications;
    LogPort& log;
    FilePort& files;
    MediaPermissions& media;
    std::shared_ptr<WindowlessDialogs> windowlessDialogs;
    // Downloads go on after their window closes, until they end or the application quits.
    RunningDownloads& downloads;
    // What the downloads lists of every window show.
    DownloadList& downloadList;
    // Keeps the open windows for the next run.
    SessionKeeper& session;
    // When given, how long every load of the application's own may take to show a page,
    // whatever its request asks for.
    std::optional<std::chrono::milliseconds> loadTimeLimit;
};

}  // namespace quorla
