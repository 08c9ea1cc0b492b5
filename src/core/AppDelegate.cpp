#include "core/AppDelegate.h"

#include <algorithm>
#include <charconv>

#include "core/DeepLink.h"
#include "core/DesktopNotifications.h"
#include "core/MainMenu.h"
#include "core/NavigationPolicy.h"
#include "core/PageLeave.h"
#include "core/SessionFile.h"

namespace quorla {
namespace {
constexpr int cascadeStep = 32;
}

AppDelegate::AppDelegate(Platform platform, Site site,
                         std::optional<std::chrono::milliseconds> loadTimeLimit)
    : site_(std::move(site)),
      signInSessions_(platform.desktop),
      menuBar_(platform.menuBar),
      media_(site_),
      downloadList_(platform.desktop, platform.notifications),
      windowlessDialogs_(std::make_shared<WindowlessDialogs>(platform.windowSystem)),
      downloads_(platform.files, platform.windowSystem, downloadList_, windowlessDialogs_),
      session_(platform.windowSystem, platform.session, platform.log, site_),
      services_{site_,
                platform.windowSystem,
                platform.desktop,
                platform.random,
                signInSessions_,
                *this,
                menuBar_,
                platform.notifications,
                platform.log,
                platform.files,
                media_,
                windowlessDialogs_,
                downloads_,
                downloadList_,
                session_,
                loadTimeLimit} {
    session_.current = [this] { return currentSession(); };
    downloadList_.onRetry = [this](const std::string& url, const std::string& destination) {
        retryDownload(url, destination);
    };
}

void AppDelegate::retryDownload(const std::string& url, const std::string& destination) {
    // No window of its own: a failure is told in a dialog of its own, and the list and a
    // notification say how it ends.
    services_.windowSystem.startDownload(
        url, [this, destination](std::shared_ptr<DownloadPort> port) {
            return std::static_pointer_cast<DownloadDelegate>(
                downloads_.start(std::move(port),
                                 {[] { return static_cast<DialogPort*>(nullptr); },
                                  [this] { return services_.windowSystem.keyWindow() != nullptr; }},
                                 destination));
        });
}

void AppDelegate::quitRequested(std::function<void()> quit) {
    if (askingToQuit_) {
        return;  // the pages are being asked already
    }
    const std::size_t running = downloadList_.runningCount();
    if (running == 0) {
        askPagesThenQuit(std::move(quit));
        return;
    }
    DialogPort::Message message;
    message.heading = running == 1 ? "Cancel 1 download and quit?"
                                   : "Cancel " + std::to_string(running) + " downloads and quit?";
    message.body = "What they have saved so far is removed.";
    message.buttons = {"Quit", "Cancel"};
    message.destructive = true;
    // Over the window in front, where the user asked; on its own only when no window is open.
    StudioWindowController* front = frontWindow();
    DialogPort* dialogs =
        front != nullptr ? &front->dialogs() : &services_.windowlessDialogs->dialogs();
    // Quitting waits for a later turn: the question is still closing when it answers.
    dialogs->showMessage(message, [weak = weakSelf_.ref(), quit = std::move(quit)](
                                      const DialogPort::MessageAnswer& answer) {
        AppDelegate* self = weak.get();
        if (self != nullptr && answer.button == 0u) {
            self->askPagesThenQuit(quit);
        }
    });
}

void AppDelegate::askPagesThenQuit(std::function<void()> quit) {
    std::vector<PageLeave*> pages;
    for (const auto& controller : windows_) {
        pages.push_back(&controller->pageLeave());
    }
    StudioWindowController* front = frontWindow();
    askingToQuit_ = true;
    PageLeave::askInTurn(pages, front != nullptr ? &front->pageLeave() : nullptr,
                         [weak = weakSelf_.ref(), quit = std::move(quit)](bool mayLeave) {
                             AppDelegate* self = weak.get();
                             if (self == nullptr) {
                                 return;
                             }
                             self->askingToQuit_ = false;
                             if (mayLeave) {
                                 // Quitting waits for a later turn: the last page's question may
                                 // still be closing.
                                 self->services_.windowSystem.post(quit);
                             }
                         });
}

AppDelegate::~AppDelegate() {
    weakSelf_.clear();
    for (auto& controller : windows_) {
        controller->onClose = nullptr;
    }
}

void AppDelegate::applicationWillTerminate() {
    session_.finish();
    downloads_.cancelAll();
}

void AppDelegate::sessionWillEnd() {
    session_.saveNow();
}

SavedSession AppDelegate::currentSession() const {
    std::vector<StudioWindowController*> stacked;
    for (const auto& controller : windows_) {
        stacked.push_back(controller.get());
    }
    std::stable_sort(stacked.begin(), stacked.end(),
                     [](const auto* a, const auto* b) { return a->raisedAt() < b->raisedAt(); });
    SavedSession session;
    session.site = SessionFile::siteKey(site_);
    // The window with the keyboard, else the one last brought forward.
    const StudioWindowController* front = stacked.empty() ? nullptr : stacked.back();
    for (const StudioWindowController* controller : stacked) {
        if (controller->isKeyWindow()) {
            front = controller;
        }
    }
    for (const StudioWindowController* controller : stacked) {
        if (auto saved = controller->savedWindow()) {
            if (controller == front) {
                session.front = session.windows.size();
            }
            session.windows.push_back(std::move(*saved));
        }
    }
    return session;
}

void AppDelegate::restoreWindows(const SavedSession& session) {
    // From the back of the stack to its front, the window in front last, so each new window
    // opens above the one before.
    std::vector<const SavedWindow*> order;
    for (std::size_t index = 0; index < session.windows.size(); ++index) {
        if (index != session.front) {
            order.push_back(&session.windows[index]);
        }
    }
    if (session.front && *session.front < session.windows.size()) {
        order.push_back(&session.windows[*session.front]);
    }
    for (const SavedWindow* window : order) {
        if (const auto url = Url::parse(window->url)) {
            openWindow(*url, *window);
        }
    }
}

void AppDelegate::applicationDidFinishLaunching() {
    menuBar_.install(MainMenu::build());
    // Before a link given with the launch is handled, so that it finds its book's window.
    if (const auto saved = session_.restore()) {
        restoreWindows(*saved);
    }
    // A later turn of the loop, so that a window opened for a link or a notification
    // delivered with the launch makes the start window unnecessary.
    services_.windowSystem.post([weak = weakSelf_.ref()] {
        AppDelegate* self = weak.get();
        if (self == nullptr) {
            return;
        }
        AppDelegate& delegate = *self;
        if (delegate.windows_.empty()) {
            delegate.openWindow(delegate.site_.startURL());
        }
        delegate.services_.windowSystem.activateApplication();
    });
}

StudioWindowController* AppDelegate::openWindow(const Url& url) {
    return openWindow(url, std::nullopt);
}

StudioWindowController* AppDelegate::openWindow(const Url& url,
                                                const std::optional<SavedWindow>& restored) {
    const auto decision = NavigationPolicy::decideWindowOpening(site_, url);
    if (const auto* external = std::get_if<NavigationPolicy::OpenExternally>(&decision)) {
        services_.desktop.openExternal(external->url);
        return nullptr;
    }
    const Url& target = std::get<NavigationPolicy::OpenWindow>(decision).url;
    auto controller = std::make_shared<StudioWindowController>(target, services_, restored);

    StudioWindowController* reference = frontWindow();
    if (reference != nullptr && controller->window() != nullptr) {
        if (const auto topLeft = reference->window()->topLeft()) {
            controller->window()->setTopLeft(cascadeTopLeft(*topLeft));
        }
    }

    controller->onClose = [weak = weakSelf_.ref()](StudioWindowController& closing) {
        if (AppDelegate* self = weak.get()) {
            self->removeWindow(closing);
        }
    };
    windows_.push_back(controller);
    controller->showWindow();
    return controller.get();
}

StudioWindowController* AppDelegate::frontWindow() const {
    for (const auto& window : windows_) {
        if (window->isKeyWindow()) {
            return window.get();
        }
    }
    return windows_.empty() ? nullptr : windows_.back().get();
}

void AppDelegate::removeWindow(StudioWindowController& controller) {
    std::vector<std::shared_ptr<StudioWindowController>> removed;
    std::erase_if(windows_, [&](const auto& entry) {
        if (entry.get() != &controller) {
            return false;
        }
        removed.push_back(entry);
        return true;
    });
    // The controller is still inside its own close notification: let it go on a later
    // turn of the loop rather than under its own feet.
    if (!removed.empty()) {
        services_.windowSystem.post([keep = std::move(removed)] {});
        session_.changed();
    }
}

void AppDelegate::openUrls(const std::vector<std::string>& urls) {
    for (const auto& text : urls) {
        if (signInSessions_.handleOpenedUrl(text)) {
            continue;
        }
        const auto url = Url::parse(text);
        if (!url) {
            continue;
        }
        if (const auto path = DeepLink::path(*url)) {
            openDeepLink(*path);
        }
    }
}

void AppDelegate::openDeepLink(const std::string& path) {
    if (const auto book = DeepLink::bookPrefix(path)) {
        for (const auto& controller : windows_) {
            const auto current = controller->webView().url();
            if (current && DeepLink::bookPrefix(current->path()) == book) {
                controller->reveal(path);
                return;
            }
        }
    }
    // A page that names no book always gets a window of its own.
    const auto target = site_.baseURL().resolve(path);
    if (!target) {
        return;
    }
    openWindow(*target);
    services_.windowSystem.activateApplication();
}

void AppDelegate::networkAvailabilityChanged(bool available) {
    const bool cameBack = available && !networkAvailable_;
    networkAvailable_ = available;
    if (!cameBack) {
        return;
    }
    // A copy: retrying may open or close windows.
    const auto open = windows_;
    for (const auto& controller : open) {
        controller->networkBecameAvailable();
    }
}

bool AppDelegate::applicationShouldHandleReopen(bool hasVisibleWindows) {
    if (!hasVisibleWindows) {
        openWindow(site_.startURL());
    }
    return true;
}

void AppDelegate::newWindow() {
    openWindow(site_.startURL());
}

StudioWindowController* AppDelegate::windowWithId(const std::string& windowId) const {
    for (const auto& controller : windows_) {
        if (controller->id() == windowId) {
            return controller.get();
        }
    }
    return nullptr;
}

// A window may have closed since its menu was shown.
void AppDelegate::performAction(MenuCommand command, const std::string& windowId) {
    if (StudioWindowController* controller = windowWithId(windowId)) {
        controller->commands().perform(command);
    }
}

void AppDelegate::runStudioCommand(const std::string& windowId, const std::string& commandId) {
    if (StudioWindowController* controller = windowWithId(windowId)) {
        controller->commands().runStudioCommand(commandId);
    }
}

void AppDelegate::revealDownloads(int id) {
    services_.windowSystem.post([weak = weakSelf_.ref(), id] {
        AppDelegate* self = weak.get();
        if (self == nullptr) {
            return;
        }
        AppDelegate& delegate = *self;
        StudioWindowController* shown = delegate.frontWindow();
        if (shown == nullptr) {
            shown = delegate.openWindow(delegate.site_.startURL());
        }
        if (shown == nullptr || !shown->revealDownloads()) {
            delegate.downloadList_.act(id, DownloadAction::showInFiles);
        }
    });
}

void AppDelegate::notificationClicked(const std::map<std::string, std::string>& userInfo) {
    auto field = [&](const char* key) -> std::optional<std::string> {
        const auto found = userInfo.find(key);
        return found == userInfo.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
    if (const auto download = field(DownloadList::notificationKey)) {
        int id = 0;
        const char* end = download->data() + download->size();
        if (std::from_chars(download->data(), end, id).ptr == end) {
            revealDownloads(id);
        }
        return;
    }
    const auto windowId = field(DesktopNotifications::windowKey);
    const auto path = field(DesktopNotifications::pathKey);
    services_.windowSystem.post([weak = weakSelf_.ref(), windowId, path] {
        AppDelegate* self = weak.get();
        if (self == nullptr) {
            return;
        }
        AppDelegate& delegate = *self;
        if (windowId) {
            if (StudioWindowController* controller = delegate.windowWithId(*windowId)) {
                controller->reveal(path);
                return;
            }
        }
        if (!path || !DesktopNotifications::isSitePath(*path)) {
            return;
        }
        if (const auto url = delegate.site_.baseURL().resolve(*path)) {
            delegate.openWindow(*url);
            delegate.services_.windowSystem.activateApplication();
        }
    });
}

bool AppDelegate::hasVisibleWindows() const {
    return std::any_of(windows_.begin(), windows_.end(), [](const auto& controller) {
        auto* window = controller->window();
        return window != nullptr && window->isVisible();
    });
}

Point AppDelegate::cascadeTopLeft(const Point& reference) {
    return Point{reference.x + cascadeStep, reference.y + cascadeStep};
}

}  // namespace quorla
