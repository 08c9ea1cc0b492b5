#include "gtk/GtkWindowPort.h"

#include <webkit/webkit.h>

#include "gtk/GtkMenuCommands.h"

namespace quorla::gtk {
namespace {

int nextWindowNumber() {
    static int counter = 0;
    return ++counter;
}

}  // namespace

GtkWindowPort::GtkWindowPort(GtkApplication* application, const WindowConfig& config,
                             std::unique_ptr<GtkWebViewPort> webView, WindowObserver& observer,
                             std::vector<GtkWindowPort*>& registry, GtkMenuBar& menus)
    : content_(std::move(webView)),
      window_(
          glib::GObjectRef<GtkWindow>::ref(GTK_WINDOW(gtk_application_window_new(application)))),
      number_(nextWindowNumber()),
      menus_(menus),
      observer_(observer),
      registry_(registry) {
    GtkWidget* widget = GTK_WIDGET(window_.get());
    // A dialog modal to this window holds this window alone, not every window of the studio.
    gtk_window_group_add_window(group_.get(), window_.get());
    addHeaderBar();
    gtk_window_set_title(window_.get(), config.title.c_str());
    geometry_ = std::make_unique<GtkWindowGeometry>(window_.get(), headerBar_, config, [this] {
        if (!closed_) {
            observer_.windowFrameChanged();
        }
    });
    gtk_window_set_child(window_.get(), addContent());
    colors_ = std::make_unique<GtkHeaderBarColors>(widget, number_);
    setBackground(config.background);

    connections_.emplace_back(widget, "close-request", G_CALLBACK(onCloseRequest), this);
    connections_.emplace_back(widget, "notify::is-active", G_CALLBACK(onActiveChanged), this);
    connections_.emplace_back(widget, "notify::fullscreened", G_CALLBACK(onFullscreenChanged),
                              this);
    connections_.emplace_back(widget, "realize", G_CALLBACK(onRealize), this, G_CONNECT_AFTER);
    mover_ = std::make_unique<GtkWindowMover>(window_.get(), GTK_WIDGET(content_->view()));
    addRegionShortcuts();
    addWindowActions();
    registry_.push_back(this);
}

void GtkWindowPort::addHeaderBar() {
    headerBar_ = gtk_header_bar_new();
    // The title names the window in window lists; the bar itself shows no text.
    gtk_header_bar_set_title_widget(GTK_HEADER_BAR(headerBar_),
                                    gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0));
    // The menus sit in the header bar, left of the window controls, so they cost no
    // height of their own. They are this window's own: its page's menus among them.
    menuBar_ = std::make_unique<GtkWindowMenuBar>(menus_.windowModel(number_));
    menuBar_->onApproached = [this] { observer_.windowMenusApproached(); };
    gtk_header_bar_pack_start(GTK_HEADER_BAR(headerBar_), menuBar_->widget());
    // The application's downloads, by the window controls, from the run's first download on.
    downloads_ = std::make_unique<GtkDownloadsButton>(
        [this](int id, DownloadAction action) { observer_.windowDownloadAction(id, action); });
    gtk_header_bar_pack_end(GTK_HEADER_BAR(headerBar_), downloads_->widget());
    gtk_window_set_titlebar(window_.get(), headerBar_);
}

GtkWidget* GtkWindowPort::addContent() {
    // The page fills the window; a bar can slide in above it while a sign-in runs in
    // the browser.
    GtkWidget* layout = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    signInBar_ = std::make_unique<GtkSignInBar>();
    gtk_box_append(GTK_BOX(layout), signInBar_->widget());
    findBar_ = std::make_unique<GtkFindBar>(content_->view());
    gtk_box_append(GTK_BOX(layout), findBar_->widget());
    GtkWidget* page = gtk_overlay_new();
    gtk_widget_set_vexpand(page, TRUE);
    gtk_widget_set_hexpand(page, TRUE);
    gtk_overlay_set_child(GTK_OVERLAY(page), GTK_WIDGET(content_->view()));
    progress_ = std::make_unique<GtkLoadProgress>(GTK_OVERLAY(page));
    gtk_box_append(GTK_BOX(layout), page);

    // With an integrated title bar the header bar goes and the page fills the window;
    // the menus and the window controls then float over the page's top corners.
    GtkWidget* overlay = gtk_overlay_new();
    gtk_overlay_set_child(GTK_OVERLAY(overlay), layout);
    integratedTitlebar_ = std::make_unique<GtkIntegratedTitlebar>(GTK_OVERLAY(overlay));
    // Full screen hides the window's title bar: the header bar then waits up here.
    fullscreenBar_ = std::make_unique<GtkFullscreenBar>(window_.get(), headerBar_);
    gtk_overlay_add_overlay(GTK_OVERLAY(overlay), fullscreenBar_->widget());
    notices_ = std::make_unique<GtkNotices>(overlay);
    return notices_->widget();
}

void GtkWindowPort::addRegionShortcuts() {
    // F6 goes from region to region, as in the desktop's browsers; Shift+F6 goes back.
    GtkEventController* regions = gtk_shortcut_controller_new();
    gtk_event_controller_set_propagation_phase(regions, GTK_PHASE_CAPTURE);
    for (const auto& [modifiers, forward] :
         {std::pair{GdkModifierType{}, true}, std::pair{GDK_SHIFT_MASK, false}}) {
        gtk_shortcut_controller_add_shortcut(
            GTK_SHORTCUT_CONTROLLER(regions),
            gtk_shortcut_new_with_arguments(
                gtk_keyval_trigger_new(GDK_KEY_F6, modifiers),
                gtk_callback_action_new(onRegionShortcut, this, nullptr), "b", forward));
    }
    gtk_widget_add_controller(GTK_WIDGET(window_.get()), regions);
}

void GtkWindowPort::addWindowActions() {
    for (const auto& entry : GtkMenuCommands::all()) {
        if (entry.scope != GtkMenuCommands::Scope::window) {
            continue;
        }
        const auto action =
            glib::GObjectRef<GSimpleAction>::adopt(g_simple_action_new(entry.name, nullptr));
        connections_.emplace_back(action.get(), "activate", G_CALLBACK(onWindowAction), this);
        g_action_map_add_action(G_ACTION_MAP(window_.get()), G_ACTION(action.get()));
    }
}

void GtkWindowPort::onWindowAction(GSimpleAction* action, GVariant*, gpointer self) {
    if (const auto command = GtkMenuCommands::windowCommand(g_action_get_name(G_ACTION(action)))) {
        static_cast<GtkWindowPort*>(self)->performAction(*command);
    }
}

void GtkWindowPort::performAction(MenuCommand command) {
    // Editing commands go to the focused field when that is one of ours (the find bar's
    // entry), as they would to any text field; otherwise to the page.
    const GtkMenuCommands::Action* action = GtkMenuCommands::of(command);
    GtkWidget* focus = gtk_window_get_focus(window_.get());
    if (action != nullptr && action->textAction != nullptr && focus != nullptr &&
        GTK_IS_TEXT(focus)) {
        gtk_widget_activate_action(focus, action->textAction, nullptr);
        return;
    }
    observer_.windowPerformAction(command);
}

void GtkWindowPort::close() {
    if (closed_) {
        return;
    }
    closed_ = true;
    // The window leaves the screen now and is destroyed with its port, which lets go of it
    // in the same breath. Destroyed here, it would stay alive but unrealized until the
    // controller lets go of us on a later turn, and with it its popovers: GTK's tooltip
    // keeps pointing at the last popover the pointer was over, and its timer firing then
    // asks an unrealized popover for the pointer's position (a critical).
    gtk_widget_set_visible(GTK_WIDGET(window_.get()), FALSE);
    observer_.windowWillClose();
}

WindowFrame GtkWindowPort::frame() const {
    return geometry_->frame();
}

void GtkWindowPort::onActiveChanged(GObject*, GParamSpec*, gpointer self) {
    auto* port = static_cast<GtkWindowPort*>(self);
    if (!port->closed_ && gtk_window_is_active(port->window_.get())) {
        port->observer_.windowDidBecomeKey();
    }
    // The Window menus mark the window in front.
    if (port->onChanged) {
        port->onChanged();
    }
}

void GtkWindowPort::showMenus(const NativeMenu& menus) {
    menus_.showForWindow(number_, menus);
}

void GtkWindowPort::setCommandEnabled(MenuCommand command, bool enabled) {
    const GtkMenuCommands::Action* action = GtkMenuCommands::of(command);
    if (action == nullptr || action->scope != GtkMenuCommands::Scope::window) {
        return;
    }
    GAction* found = g_action_map_lookup_action(G_ACTION_MAP(window_.get()), action->name);
    if (G_IS_SIMPLE_ACTION(found)) {
        g_simple_action_set_enabled(G_SIMPLE_ACTION(found), enabled);
    }
}

void GtkWindowPort::showNotice(const std::string& text) {
    notices_->show(text);
}

void GtkWindowPort::showLoadProgress(std::optional<double> fraction) {
    progress_->show(fraction);
}

void GtkWindowPort::onFullscreenChanged(GObject*, GParamSpec*, gpointer self) {
    auto* port = static_cast<GtkWindowPort*>(self);
    const bool fullscreen = gtk_window_is_fullscreen(port->window_.get());
    // An integrated title bar has no header bar to move.
    if (!port->integrated_) {
        port->fullscreenBar_->place(fullscreen);
    }
    port->observer_.windowFullscreenChanged(fullscreen);
}

gboolean GtkWindowPort::onRegionShortcut(GtkWidget*, GVariant* forward, gpointer self) {
    static_cast<GtkWindowPort*>(self)->moveFocusBetweenRegions(g_variant_get_boolean(forward));
    return TRUE;
}

void GtkWindowPort::moveFocusBetweenRegions(bool forward) {
    // In order: the bars above the page that are showing, the page. The menus are F10's, as
    // everywhere in GTK.
    std::vector<GtkWidget*> regions;
    if (signInBar_->shown()) {
        regions.push_back(signInBar_->button());
    }
    if (findBar_->shown()) {
        regions.push_back(findBar_->entry());
    }
    regions.push_back(GTK_WIDGET(content_->view()));
    if (gtk_widget_get_visible(downloads_->widget()) && gtk_widget_get_mapped(headerBar_)) {
        regions.push_back(downloads_->widget());
    }
    GtkWidget* focus = gtk_window_get_focus(window_.get());
    std::ptrdiff_t current = -1;
    for (std::size_t i = 0; i < regions.size(); ++i) {
        if (focus != nullptr &&
            (focus == regions[i] || gtk_widget_is_ancestor(focus, regions[i]))) {
            current = static_cast<std::ptrdiff_t>(i);
        }
    }
    const auto count = static_cast<std::ptrdiff_t>(regions.size());
    const std::ptrdiff_t next =
        current < 0 ? (forward ? 0 : count - 1) : (current + (forward ? 1 : count - 1)) % count;
    GtkWidget* target = regions[static_cast<std::size_t>(next)];
    // A region takes the focus itself, or hands it to its first control.
    if (!gtk_widget_grab_focus(target)) {
        gtk_widget_child_focus(target, GTK_DIR_TAB_FORWARD);
    }
}

void GtkWindowPort::setTitlebarIntegrated(bool integrated) {
    if (integrated == integrated_) {
        return;
    }
    integrated_ = integrated;
    gtk_widget_set_visible(headerBar_, !integrated);
    if (integrated) {
        integratedTitlebar_->show(menus_.windowModel(number_));
    } else {
        integratedTitlebar_->hide();
    }
}

void GtkWindowPort::beginMove() {
    mover_->beginMove();
}

void GtkWindowPort::showDownloads(const std::vector<DownloadRow>& rows) {
    downloads_->show(rows);
}

bool GtkWindowPort::revealDownloads() {
    if (integrated_) {
        return false;  // no header bar to open it from
    }
    downloads_->reveal();
    return true;
}

void GtkWindowPort::minimize() {
    geometry_->minimize();
}

void GtkWindowPort::toggleMaximized() {
    geometry_->toggleMaximized();
}

void GtkWindowPort::toggleFullscreen() {
    geometry_->toggleFullscreen();
}

void GtkWindowPort::showFindBar() {
    if (findBar_) {
        findBar_->show();
    }
}

GtkWindowPort::~GtkWindowPort() {
    std::erase(registry_, this);
    if (onChanged) {
        onChanged();
    }
    connections_.clear();
    afterPaint_.disconnect();
    // The pieces let go of the window's signals before it goes, as the port does.
    geometry_.reset();
    mover_.reset();
    notices_.reset();
    fullscreenBar_.reset();
    signInBar_.reset();
    menus_.forgetWindow(number_);
    colors_.reset();
    gtk_window_destroy(window_.get());
}

bool GtkWindowPort::isActive() const {
    return gtk_window_is_active(window_.get());
}

void GtkWindowPort::setTitle(const std::string& title) {
    gtk_window_set_title(window_.get(), title.c_str());
    if (onChanged) {
        onChanged();
    }
}

std::string GtkWindowPort::title() const {
    const char* title = gtk_window_get_title(window_.get());
    return title == nullptr ? std::string() : std::string(title);
}

void GtkWindowPort::setBackground(const Color& color) {
    colors_->paint(color);
}

void GtkWindowPort::present() {
    gtk_window_present(window_.get());
}

bool GtkWindowPort::isVisible() const {
    return !closed_ && gtk_widget_get_visible(GTK_WIDGET(window_.get()));
}

std::optional<Point> GtkWindowPort::topLeft() const {
    return geometry_->topLeft();
}

void GtkWindowPort::setTopLeft(const Point& point) {
    geometry_->setTopLeft(point);
}

// The page may ask to stay first; the window closes through close() once it may go.
gboolean GtkWindowPort::onCloseRequest(GtkWindow*, gpointer self) {
    auto* port = static_cast<GtkWindowPort*>(self);
    if (!port->closed_) {
        port->observer_.windowShouldClose();
    }
    return TRUE;
}

void GtkWindowPort::onRealize(GtkWidget* widget, gpointer self) {
    auto* port = static_cast<GtkWindowPort*>(self);
    port->geometry_->placeOnScreen();
    port->afterPaint_ = SignalConnection(gtk_widget_get_frame_clock(widget), "after-paint",
                                         G_CALLBACK(onAfterPaint), port);
}

void GtkWindowPort::onAfterPaint(GdkFrameClock*, gpointer self) {
    auto* port = static_cast<GtkWindowPort*>(self);
    if (port->onPainted) {
        port->onPainted();
    }
}

}  // namespace quorla::gtk
