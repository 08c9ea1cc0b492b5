/*
 * Builds the pieces that all windows share, keeps the list of open windows and passes what the
 * desktop asks for on to them. A window enters windows_ in the private openWindow() and leaves it
 * in removeWindow(), which its controller's onClose triggers. Launch takes two turns of the event
 * loop: kept windows are opened at once, while their pages start loading in posted work, which
 * also opens a start window if none is open by then. Posted launch work and onClose hold a weak
 * reference, since either may run once the delegate is gone. Menu commands, links and
 * notifications reach windows by id, looked up at each use.
 */
#include "core/AppDelegate.h"

#include <algorithm>

#include "core/KeptSession.h"
#include "core/MainMenu.h"
#include "core/NavigationPolicy.h"

namespace quorla {
namespace {
constexpr int cascadeStep = 32;
}

// Members are built in the order the class declares them, not the order written here, so one that
// is passed to another must be declared before it. windows_ is declared after services_, so
// whatever receives *this here must not ask for windows while it is being constructed.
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
                loadTimeLimit},
      links_({site_, signInSessions_, *this, platform.windowSystem}),
      notificationClicks_({site_, *this, downloadList_, platform.windowSystem}),
      quitRequest_({downloadList_, platform.windowSystem, *windowlessDialogs_,
                    [this] { return windowsToQuit(); }}) {
    // A function rather than a snapshot: each call reads windows_ as it is at that moment.
    session_.current = [this] { return currentSession(); };
    // Connected afterwards because downloads_ is itself built from downloadList_, so the list
    // cannot be given it at construction.
    downloadList_.onRetry = [this](const std::string& url, const std::string& destination) {
        downloads_.retry(url, destination);
    };
}

void AppDelegate::quitRequested(std::function<void()> quit) {
    quitRequest_.requested(std::move(quit));
}

// The pointers lead into controllers owned by windows_, so they hold only while those windows
// exist. The front page is also among pagesOldestFirst. With no window open, the list is empty and
// the front fields keep their defaults.
QuitRequest::Windows AppDelegate::windowsToQuit() {
    QuitRequest::Windows open;
    for (const auto& controller : windows_) {
        open.pagesOldestFirst.push_back(&controller->pageLeave());
    }
    if (StudioWindowController* front = frontWindow()) {
        open.frontPage = &front->pageLeave();
        open.frontDialogs = &front->dialogs();
    }
    return open;
}

AppDelegate::~AppDelegate() {
    // Cleared first, so that a callback arriving during teardown finds no delegate instead of one
    // half destroyed.
    weakSelf_.clear();
    // Controllers are shared and may outlive the list, so they must not keep a way back to it.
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
    std::vector<KeptSession::Window> open;
    for (const auto& controller : windows_) {
        open.push_back(
            {controller->raisedAt(), controller->isKeyWindow(), controller->savedWindow()});
    }
    return KeptSession::of(site_, open);
}

void AppDelegate::restoreWindows(const SavedSession& session) {
    for (const SavedWindow* window : KeptSession::openingOrder(session)) {
        // An entry whose URL does not parse is skipped and the others still open.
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
        // The links delivered with the launch were handled: the windows brought back load
        // their pages now, one each. A copy: a page may open or close windows.
        const auto restored = delegate.windows_;
        for (const auto& controller : restored) {
            controller->startFirstLoad();
        }
        // Asks the live list, not the copy, because the loads just started may have opened or
        // closed windows.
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
    // std::get throws if the decision holds anything else, so a further kind of decision needs its
    // own branch above. The policy may have chosen another address than the one asked for, hence
    // target instead of url from here on.
    const Url& target = std::get<NavigationPolicy::OpenWindow>(decision).url;
    auto controller = std::make_shared<StudioWindowController>(target, services_, restored);

    // Must come before the new controller joins windows_: with no key window, frontWindow()
    // answers the newest, which would then be the new window itself, cascading from its own
    // position.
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
    // Listed before it is shown, so that a callback fired while showing already finds it. The
    // pointer returned is borrowed from this list.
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
    // With windows A, B and C opened in that order and none of them key, this is C, even if A was
    // used last.
    return windows_.empty() ? nullptr : windows_.back().get();
}

void AppDelegate::removeWindow(StudioWindowController& controller) {
    std::vector<std::shared_ptr<StudioWindowController>> removed;
    std::erase_if(windows_, [&](const auto& entry) {
        if (entry.get() != &controller) {
            return false;
        }
        // This copy keeps the controller alive when its entry is erased.
        removed.push_back(entry);
        return true;
    });
    // The controller is still inside its own close notification: let it go on a later
    // turn of the loop rather than under its own feet.
    if (!removed.empty()) {
        // The task does nothing when run; it exists to own the controllers until then. A
        // controller no longer listed gets neither this nor a session change.
        services_.windowSystem.post([keep = std::move(removed)] {});
        session_.changed();
    }
}

void AppDelegate::openUrls(const std::vector<std::string>& urls) {
    links_.open(urls);
}

void AppDelegate::networkAvailabilityChanged(bool available) {
    // Only a change from unavailable to available counts. As the flag starts out true, the reports
    // true, false, false, true cause one retry, at the last.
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

// Windows that exist but are hidden do not prevent a new one from opening.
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

void AppDelegate::notificationClicked(const std::map<std::string, std::string>& userInfo) {
    notificationClicks_.clicked(userInfo);
}

std::vector<OpenWindows::Shown> AppDelegate::shown() const {
    std::vector<Shown> shown;
    for (const auto& controller : windows_) {
        shown.push_back({controller->id(), controller->address()});
    }
    return shown;
}

std::optional<std::string> AppDelegate::front() const {
    const StudioWindowController* front = frontWindow();
    return front != nullptr ? std::optional(front->id()) : std::nullopt;
}

// Empty when the URL went to the browser and no window was opened.
std::optional<std::string> AppDelegate::open(const Url& url) {
    const StudioWindowController* opened = openWindow(url);
    return opened != nullptr ? std::optional(opened->id()) : std::nullopt;
}

// True means that the window was found, not that the path was shown.
bool AppDelegate::reveal(const std::string& id, const std::optional<std::string>& path) {
    StudioWindowController* controller = windowWithId(id);
    if (controller == nullptr) {
        return false;
    }
    controller->reveal(path);
    return true;
}

// Unlike reveal(), finding the window is not enough: the controller's own answer decides.
bool AppDelegate::revealDownloads(const std::string& id) {
    StudioWindowController* controller = windowWithId(id);
    return controller != nullptr && controller->revealDownloads();
}

bool AppDelegate::hasVisibleWindows() const {
    return std::any_of(windows_.begin(), windows_.end(), [](const auto& controller) {
        auto* window = controller->window();
        return window != nullptr && window->isVisible();
    });
}

// A reference at (100, 80) puts the new window at (132, 112).
Point AppDelegate::cascadeTopLeft(const Point& reference) {
    return Point{reference.x + cascadeStep, reference.y + cascadeStep};
}

}  // namespace quorla
