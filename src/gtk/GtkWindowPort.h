#pragma once

#include <gtk/gtk.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "glib/GObjectRef.h"
#include "gtk/GtkDownloadsButton.h"
#include "gtk/GtkFindBar.h"
#include "gtk/GtkFullscreenBar.h"
#include "gtk/GtkHeaderBarColors.h"
#include "gtk/GtkIntegratedTitlebar.h"
#include "gtk/GtkLoadProgress.h"
#include "gtk/GtkMenuBar.h"
#include "gtk/GtkNotices.h"
#include "gtk/GtkSignInBar.h"
#include "gtk/GtkWebViewPort.h"
#include "gtk/GtkWindowGeometry.h"
#include "gtk/GtkWindowMenuBar.h"
#include "gtk/GtkWindowMover.h"
#include "gtk/SignalConnection.h"
#include "ports/WindowConfig.h"
#include "ports/WindowObserver.h"
#include "ports/WindowPort.h"
#include "values/MenuCommand.h"

namespace quorla::gtk {

// A GtkApplicationWindow with a header bar that shows no title text and takes the
// page's colour, holding one web view. The pieces of its chrome are types of their own;
// this puts them together and answers the core for the window.
class GtkWindowPort final : public WindowPort, public FindBarPort, public DownloadsViewPort {
public:
    GtkWindowPort(GtkApplication* application, const WindowConfig& config,
                  std::unique_ptr<GtkWebViewPort> content, WindowObserver& observer,
                  std::vector<GtkWindowPort*>& registry, GtkMenuBar& menus);
    ~GtkWindowPort() override;
    GtkWindowPort(const GtkWindowPort&) = delete;
    GtkWindowPort& operator=(const GtkWindowPort&) = delete;

    WebViewPort& webView() override { return *content_; }
    SignInBarPort& signInBar() override { return *signInBar_; }
    FindBarPort& findBar() override { return *this; }
    DownloadsViewPort& downloadsView() override { return *this; }

    GtkWindow* window() const { return window_.get(); }
    GtkWebViewPort& content() const { return *content_; }
    GtkWidget* headerBar() const { return headerBar_; }
    GtkWindowMenuBar* menuBar() const { return menuBar_.get(); }
    const Color& background() const { return colors_->color(); }
    bool isActive() const;

    void setTitle(const std::string& title) override;
    std::string title() const override;
    void setBackground(const Color& color) override;
    void present() override;
    bool isVisible() const override;
    std::optional<Point> topLeft() const override;
    void setTopLeft(const Point& point) override;

    GtkWidget* signInBarButton() const { return signInBar_->button(); }
    bool signInBarShown() const { return signInBar_->shown(); }
    GtkFindBar* gtkFindBar() const { return findBar_.get(); }
    // The number that names the window in the Window menu.
    int number() const { return number_; }
    // Told when the window is renamed or goes away.
    std::function<void()> onChanged;
    // Told after each frame the window draws.
    std::function<void()> onPainted;

    void close() override;
    WindowFrame frame() const override;
    void minimize() override;
    void toggleMaximized() override;
    void toggleFullscreen() override;
    void showFindBar() override;
    bool isTitlebarIntegrated() const override { return integrated_; }
    void setTitlebarIntegrated(bool integrated) override;
    void beginMove() override;
    // The button of the last press in the page a move would start from; none before one.
    std::optional<int> lastPressButton() const { return mover_->lastPressButton(); }
    void showMenus(const NativeMenu& menus) override;
    void setCommandEnabled(MenuCommand command, bool enabled) override;
    void showNotice(const std::string& text) override;
    void showLoadProgress(std::optional<double> fraction) override;
    GtkNotices& notices() { return *notices_; }
    // The notice on screen, empty when there is none.
    std::string noticeShown() const { return notices_->shown(); }
    GtkWidget* loadProgressBar() const { return progress_->widget(); }
    // Whether the header bar shows while the window fills the screen.
    bool fullscreenBarRevealed() const { return fullscreenBar_->revealed(); }
    // Moves the keyboard focus to the next region of the window (the bars above the page,
    // the page), or back to the one before.
    void moveFocusBetweenRegions(bool forward);
    void showDownloads(const std::vector<DownloadRow>& rows) override;
    bool revealDownloads() override;
    GtkDownloadsButton& downloadsButton() { return *downloads_; }
    GtkWidget* integratedControls() const { return integratedTitlebar_->controls(); }

private:
    static gboolean onCloseRequest(GtkWindow*, gpointer self);
    static void onRealize(GtkWidget*, gpointer self);
    static void onAfterPaint(GdkFrameClock*, gpointer self);
    static void onWindowAction(GSimpleAction* action, GVariant*, gpointer self);
    static void onActiveChanged(GObject*, GParamSpec*, gpointer self);
    static void onFullscreenChanged(GObject*, GParamSpec*, gpointer self);
    static gboolean onRegionShortcut(GtkWidget*, GVariant* forward, gpointer self);

    void addHeaderBar();
    // What the window holds below its title bar: the page and what comes over or above it.
    GtkWidget* addContent();
    void addRegionShortcuts();
    void addWindowActions();
    void performAction(MenuCommand command);

    // Goes last: the window's widgets hold the view until they are gone.
    std::unique_ptr<GtkWebViewPort> content_;
    glib::GObjectRef<GtkWindow> window_;
    glib::GObjectRef<GtkWindowGroup> group_ =
        glib::GObjectRef<GtkWindowGroup>::adopt(gtk_window_group_new());
    int number_ = 0;
    GtkWidget* headerBar_ = nullptr;
    GtkMenuBar& menus_;
    std::unique_ptr<GtkWindowMenuBar> menuBar_;
    std::unique_ptr<GtkWindowGeometry> geometry_;
    std::unique_ptr<GtkSignInBar> signInBar_;
    std::unique_ptr<GtkFindBar> findBar_;
    std::unique_ptr<GtkDownloadsButton> downloads_;
    std::unique_ptr<GtkLoadProgress> progress_;
    std::unique_ptr<GtkIntegratedTitlebar> integratedTitlebar_;
    bool integrated_ = false;
    std::unique_ptr<GtkFullscreenBar> fullscreenBar_;
    std::unique_ptr<GtkNotices> notices_;
    std::unique_ptr<GtkHeaderBarColors> colors_;
    std::unique_ptr<GtkWindowMover> mover_;
    WindowObserver& observer_;
    std::vector<GtkWindowPort*>& registry_;
    bool closed_ = false;
    std::vector<SignalConnection> connections_;
    // On the frame clock of the window's current surface.
    SignalConnection afterPaint_;
};

}  // namespace quorla::gtk
