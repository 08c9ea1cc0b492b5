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
#include "gtk/GtkMenuBar.h"
#include "gtk/GtkWebViewPort.h"
#include "gtk/GtkWindowMenuBar.h"
#include "gtk/SignalConnection.h"
#include "ports/WindowConfig.h"
#include "ports/WindowObserver.h"
#include "ports/WindowPort.h"
#include "values/MenuCommand.h"

namespace quorla::gtk {

// A GtkApplicationWindow with a header bar that shows no title text and takes the
// page's colour, holding one web view.
class GtkWindowPort final : public WindowPort,
                            public SignInBarPort,
                            public FindBarPort,
                            public DownloadsViewPort {
public:
    GtkWindowPort(GtkApplication* application, const WindowConfig& config,
                  std::unique_ptr<GtkWebViewPort> content, WindowObserver& observer,
                  std::vector<GtkWindowPort*>& registry, GtkMenuBar& menus);
    ~GtkWindowPort() override;
    GtkWindowPort(const GtkWindowPort&) = delete;
    GtkWindowPort& operator=(const GtkWindowPort&) = delete;

    WebViewPort& webView() override { return *content_; }
    SignInBarPort& signInBar() override { return *this; }
    FindBarPort& findBar() override { return *this; }
    DownloadsViewPort& downloadsView() override { return *this; }

    GtkWindow* window() const { return window_.get(); }
    GtkWebViewPort& content() const { return *content_; }
    GtkWidget* headerBar() const { return headerBar_; }
    GtkWindowMenuBar* menuBar() const { return menuBar_.get(); }
    const Color& background() const { return background_; }
    bool isActive() const;

    void setTitle(const std::string& title) override;
    std::string title() const override;
    void setBackground(const Color& color) override;
    void present() override;
    bool isVisible() const override;
    std::optional<Point> topLeft() const override;
    void setTopLeft(const Point& point) override;
    void showSignInBar(const std::string& message, const std::string& cancelLabel,
                       std::function<void()> onCancel) override;
    void hideSignInBar() override;

    GtkWidget* signInBarButton() const { return barButton_; }
    bool signInBarShown() const;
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
    std::optional<int> lastPressButton() const {
        return lastPress_ ? std::optional<int>(lastPress_->button) : std::nullopt;
    }
    void showMenus(const NativeMenu& menus) override;
    void setCommandEnabled(MenuCommand command, bool enabled) override;
    void showNotice(const std::string& text) override;
    void showLoadProgress(std::optional<double> fraction) override;
    // The notice on screen, empty when there is none.
    std::string noticeShown() const;
    GtkWidget* loadProgressBar() const { return progress_; }
    // Whether the header bar shows while the window fills the screen.
    bool fullscreenBarRevealed() const;
    // Moves the keyboard focus to the next region of the window (the bars above the page,
    // the page), or back to the one before.
    void moveFocusBetweenRegions(bool forward);
    void showDownloads(const std::vector<DownloadRow>& rows) override;
    bool revealDownloads() override;
    GtkDownloadsButton& downloadsButton() { return *downloads_; }
    GtkWidget* integratedControls() const { return integratedControls_; }

private:
    static gboolean onCloseRequest(GtkWindow*, gpointer self);
    static void onRealize(GtkWidget*, gpointer self);
    static void onAfterPaint(GdkFrameClock*, gpointer self);
    static void onSizeChanged(GObject*, GParamSpec*, gpointer self);
    static void onBarCancel(GtkButton*, gpointer self);
    static void onWindowAction(GSimpleAction* action, GVariant*, gpointer self);
    static void onActiveChanged(GObject*, GParamSpec*, gpointer self);

    static void onContentPressed(GtkGestureClick* gesture, int count, double x, double y,
                                 gpointer self);
    static void onFullscreenChanged(GObject*, GParamSpec*, gpointer self);
    static void onPointerMotion(GtkEventControllerMotion*, double x, double y, gpointer self);
    static gboolean onRegionShortcut(GtkWidget*, GVariant* forward, gpointer self);
    static gboolean onMenusShortcut(GtkWidget*, GVariant*, gpointer self);
    static void onHeaderBarFocusLeft(GtkEventControllerFocus*, gpointer self);
    void placeHeaderBar(bool fullscreen);

    void addWindowActions();
    void performAction(MenuCommand command);

    void placeOnScreen();

    // Goes last: the window's widgets hold the view until they are gone.
    std::unique_ptr<GtkWebViewPort> content_;
    glib::GObjectRef<GtkWindow> window_;
    GtkWidget* headerBar_ = nullptr;
    GtkMenuBar& menus_;
    std::unique_ptr<GtkWindowMenuBar> menuBar_;
    // While the window fills the screen the header bar slides in over the page from here.
    GtkWidget* fullscreenBar_ = nullptr;
    // Whether the pointer was last seen over the header bar, in full screen.
    bool pointerOverBar_ = false;
    // What stands in the title bar's place while the header bar waits over the page.
    glib::GObjectRef<GtkWidget> titlebarStandIn_;
    GtkWidget* toasts_ = nullptr;
    std::string notice_;
    GtkWidget* progress_ = nullptr;
    GtkWidget* integratedMenus_ = nullptr;
    GtkWidget* integratedControls_ = nullptr;
    bool integrated_ = false;
    GtkWidget* barRevealer_ = nullptr;
    GtkWidget* barLabel_ = nullptr;
    GtkWidget* barButton_ = nullptr;
    std::function<void()> onBarCancel_;
    std::unique_ptr<GtkFindBar> findBar_;
    std::unique_ptr<GtkDownloadsButton> downloads_;
    int number_ = 0;
    glib::GObjectRef<GtkCssProvider> css_;
    std::string cssClass_;
    WindowObserver& observer_;
    std::vector<GtkWindowPort*>& registry_;
    Color background_;
    std::optional<Point> requestedTopLeft_;
    // The last mouse button press in the page, in the window surface's coordinates.
    struct Press {
        int button = 1;
        double x = 0;
        double y = 0;
        guint32 time = 0;
    };
    std::optional<Press> lastPress_;
    bool centre_ = true;
    bool closed_ = false;
    std::vector<SignalConnection> connections_;
    // On the frame clock of the window's current surface.
    SignalConnection afterPaint_;
};

}  // namespace quorla::gtk
