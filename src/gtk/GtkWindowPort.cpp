#include "gtk/GtkWindowPort.h"

#include <adwaita.h>
#include <webkit/webkit.h>

#include <algorithm>
#include <cstdio>

#include "gtk/GtkMenuCommands.h"
#include "gtk/X11Placement.h"
#include "values/Contrast.h"

namespace quorla::gtk {
namespace {

std::string cssColor(const Color& color) {
    char text[64];
    std::snprintf(text, sizeof text, "rgba(%d,%d,%d,%.3f)", static_cast<int>(color.red * 255 + 0.5),
                  static_cast<int>(color.green * 255 + 0.5),
                  static_cast<int>(color.blue * 255 + 0.5), color.alpha);
    return text;
}

int nextWindowNumber() {
    static int counter = 0;
    return ++counter;
}

}  // namespace

GtkWindowPort::GtkWindowPort(GtkApplication* application, const WindowConfig& config,
                             std::unique_ptr<GtkWebViewPort> webView, WindowObserver& observer,
                             std::vector<GtkWindowPort*>& registry, GtkMenuBar& menus)
    : content_(std::move(webView)),
      menus_(menus),
      observer_(observer),
      registry_(registry),
      centre_(config.centred) {
    GtkWidget* content = GTK_WIDGET(content_->view());
    GtkWidget* widget = gtk_application_window_new(application);
    window_ = glib::GObjectRef<GtkWindow>::ref(GTK_WINDOW(widget));
    number_ = nextWindowNumber();
    cssClass_ = "studio-window-" + std::to_string(number_);
    gtk_widget_add_css_class(widget, cssClass_.c_str());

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

    gtk_window_set_title(window_.get(), config.title.c_str());
    gtk_widget_set_size_request(widget, config.minWidth, config.minHeight);
    // The configured size is the page's area; GTK sizes the whole window, header bar
    // included.
    int headerHeight = 0;
    gtk_widget_measure(headerBar_, GTK_ORIENTATION_VERTICAL, config.width, nullptr, &headerHeight,
                       nullptr, nullptr);
    int width = config.width;
    int height = config.height + headerHeight;
    bool maximized = false;
    bool fullscreen = false;
    if (config.frame) {
        if (config.frame->width > 0 && config.frame->height > 0) {
            width = std::max(config.frame->width, config.minWidth);
            height = std::max(config.frame->height, config.minHeight);
        }
        maximized = config.frame->maximized;
        fullscreen = config.frame->fullscreen;
    }
    gtk_window_set_default_size(window_.get(), width, height);
    if (maximized) {
        gtk_window_maximize(window_.get());
    }
    if (fullscreen) {
        gtk_window_fullscreen(window_.get());
    }
    // The page fills the window; a bar can slide in above it while a sign-in runs in
    // the browser.
    GtkWidget* layout = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    barRevealer_ = gtk_revealer_new();
    gtk_revealer_set_transition_type(GTK_REVEALER(barRevealer_),
                                     GTK_REVEALER_TRANSITION_TYPE_SLIDE_DOWN);
    GtkWidget* bar = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
    gtk_widget_add_css_class(bar, "studio-bar");
    barLabel_ = gtk_label_new(nullptr);
    gtk_widget_set_hexpand(barLabel_, TRUE);
    gtk_label_set_xalign(GTK_LABEL(barLabel_), 0);
    barButton_ = gtk_button_new();
    // A screen reader says what the bar's button cancels.
    gtk_accessible_update_relation(GTK_ACCESSIBLE(barButton_), GTK_ACCESSIBLE_RELATION_DESCRIBED_BY,
                                   barLabel_, nullptr, -1);
    gtk_box_append(GTK_BOX(bar), barLabel_);
    gtk_box_append(GTK_BOX(bar), barButton_);
    gtk_revealer_set_child(GTK_REVEALER(barRevealer_), bar);
    gtk_box_append(GTK_BOX(layout), barRevealer_);
    findBar_ = std::make_unique<GtkFindBar>(content_->view());
    gtk_box_append(GTK_BOX(layout), findBar_->widget());
    // How far a slow load has come, along the top of the page, below the header bar.
    GtkWidget* page = gtk_overlay_new();
    gtk_widget_set_vexpand(page, TRUE);
    gtk_widget_set_hexpand(page, TRUE);
    gtk_overlay_set_child(GTK_OVERLAY(page), content);
    progress_ = gtk_progress_bar_new();
    gtk_widget_add_css_class(progress_, "osd");
    gtk_widget_set_valign(progress_, GTK_ALIGN_START);
    gtk_widget_set_can_target(progress_, FALSE);
    gtk_widget_set_visible(progress_, FALSE);
    gtk_accessible_update_property(GTK_ACCESSIBLE(progress_), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   "Loading", -1);
    gtk_overlay_add_overlay(GTK_OVERLAY(page), progress_);
    gtk_box_append(GTK_BOX(layout), page);

    // With an integrated title bar the header bar goes and the page fills the window;
    // the menus and the window controls then float over the page's top corners, where
    // a page drawing its own title bar leaves room for them.
    GtkWidget* overlay = gtk_overlay_new();
    gtk_overlay_set_child(GTK_OVERLAY(overlay), layout);
    // One compact button holds the menus, so little of the page's title bar is covered.
    integratedMenus_ = gtk_menu_button_new();
    gtk_menu_button_set_icon_name(GTK_MENU_BUTTON(integratedMenus_), "open-menu-symbolic");
    gtk_menu_button_set_has_frame(GTK_MENU_BUTTON(integratedMenus_), FALSE);
    gtk_widget_set_tooltip_text(integratedMenus_, "Menu");
    gtk_accessible_update_property(GTK_ACCESSIBLE(integratedMenus_), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   "Menu", -1);
    gtk_widget_set_halign(integratedMenus_, GTK_ALIGN_START);
    gtk_widget_set_valign(integratedMenus_, GTK_ALIGN_START);
    gtk_widget_set_margin_start(integratedMenus_, 6);
    gtk_widget_set_margin_top(integratedMenus_, 4);
    gtk_widget_set_visible(integratedMenus_, FALSE);
    gtk_widget_add_css_class(integratedMenus_, "studio-floating");
    gtk_overlay_add_overlay(GTK_OVERLAY(overlay), integratedMenus_);
    integratedControls_ = gtk_window_controls_new(GTK_PACK_END);
    gtk_widget_set_halign(integratedControls_, GTK_ALIGN_END);
    gtk_widget_set_valign(integratedControls_, GTK_ALIGN_START);
    gtk_widget_set_margin_end(integratedControls_, 6);
    gtk_widget_set_margin_top(integratedControls_, 4);
    gtk_widget_set_visible(integratedControls_, FALSE);
    gtk_widget_add_css_class(integratedControls_, "studio-floating");
    gtk_overlay_add_overlay(GTK_OVERLAY(overlay), integratedControls_);
    // Full screen hides the window's title bar: the header bar then waits up here and
    // slides in while the pointer is at the top edge.
    fullscreenBar_ = gtk_revealer_new();
    gtk_revealer_set_transition_type(GTK_REVEALER(fullscreenBar_),
                                     GTK_REVEALER_TRANSITION_TYPE_SLIDE_DOWN);
    gtk_widget_set_valign(fullscreenBar_, GTK_ALIGN_START);
    gtk_overlay_add_overlay(GTK_OVERLAY(overlay), fullscreenBar_);
    // Short notices float over the page and go by themselves.
    toasts_ = adw_toast_overlay_new();
    adw_toast_overlay_set_child(ADW_TOAST_OVERLAY(toasts_), overlay);
    gtk_window_set_child(window_.get(), toasts_);

    css_ = glib::GObjectRef<GtkCssProvider>::adopt(gtk_css_provider_new());
    gtk_style_context_add_provider_for_display(gtk_widget_get_display(widget),
                                               GTK_STYLE_PROVIDER(css_.get()),
                                               GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    setBackground(config.background);

    connections_.emplace_back(widget, "close-request", G_CALLBACK(onCloseRequest), this);
    connections_.emplace_back(barButton_, "clicked", G_CALLBACK(onBarCancel), this);
    connections_.emplace_back(widget, "notify::is-active", G_CALLBACK(onActiveChanged), this);
    connections_.emplace_back(widget, "notify::fullscreened", G_CALLBACK(onFullscreenChanged),
                              this);
    connections_.emplace_back(widget, "realize", G_CALLBACK(onRealize), this, G_CONNECT_AFTER);
    for (const char* property :
         {"notify::default-width", "notify::default-height", "notify::maximized"}) {
        connections_.emplace_back(widget, property, G_CALLBACK(onSizeChanged), this);
    }
    // Every press in the page is seen before the page sees it, so a page drawing its own
    // title bar can ask for a window move that starts where the user pressed.
    GtkGesture* presses = gtk_gesture_click_new();
    gtk_gesture_single_set_button(GTK_GESTURE_SINGLE(presses), 0);
    gtk_event_controller_set_propagation_phase(GTK_EVENT_CONTROLLER(presses), GTK_PHASE_CAPTURE);
    connections_.emplace_back(presses, "pressed", G_CALLBACK(onContentPressed), this);
    gtk_widget_add_controller(content, GTK_EVENT_CONTROLLER(presses));
    // The pointer at the top edge brings the header bar back in full screen.
    GtkEventController* motion = gtk_event_controller_motion_new();
    gtk_event_controller_set_propagation_phase(motion, GTK_PHASE_CAPTURE);
    connections_.emplace_back(motion, "motion", G_CALLBACK(onPointerMotion), this);
    gtk_widget_add_controller(widget, motion);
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
    // F10 opens the first menu; in full screen the bar comes into view for it first, as GTK
    // opens only a menu bar that is on screen.
    gtk_shortcut_controller_add_shortcut(
        GTK_SHORTCUT_CONTROLLER(regions),
        gtk_shortcut_new(gtk_keyval_trigger_new(GDK_KEY_F10, GdkModifierType{}),
                         gtk_callback_action_new(onMenusShortcut, this, nullptr)));
    gtk_widget_add_controller(widget, regions);
    // The bar that came for the keyboard goes when the keyboard leaves it.
    GtkEventController* barFocus = gtk_event_controller_focus_new();
    connections_.emplace_back(barFocus, "leave", G_CALLBACK(onHeaderBarFocusLeft), this);
    gtk_widget_add_controller(headerBar_, barFocus);
    addWindowActions();
    registry_.push_back(this);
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
    WindowFrame frame;
    gtk_window_get_default_size(window_.get(), &frame.width, &frame.height);
    frame.maximized = gtk_window_is_maximized(window_.get());
    frame.fullscreen = gtk_window_is_fullscreen(window_.get());
    return frame;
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
    notice_ = text;
    AdwToast* toast = adw_toast_new(text.c_str());
    adw_toast_set_timeout(toast, 3);
    connections_.emplace_back(toast, "dismissed", G_CALLBACK(+[](AdwToast*, gpointer self) {
                                  static_cast<GtkWindowPort*>(self)->notice_.clear();
                              }),
                              this);
    adw_toast_overlay_add_toast(ADW_TOAST_OVERLAY(toasts_), toast);
}

std::string GtkWindowPort::noticeShown() const {
    return notice_;
}

void GtkWindowPort::showLoadProgress(std::optional<double> fraction) {
    gtk_widget_set_visible(progress_, fraction.has_value());
    if (fraction) {
        gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(progress_), *fraction);
    }
}

void GtkWindowPort::onFullscreenChanged(GObject*, GParamSpec*, gpointer self) {
    auto* port = static_cast<GtkWindowPort*>(self);
    const bool fullscreen = gtk_window_is_fullscreen(port->window_.get());
    port->placeHeaderBar(fullscreen);
    port->observer_.windowFullscreenChanged(fullscreen);
}

// GTK hides a window's title bar while it fills the screen: the header bar moves over the
// page, hidden until the pointer comes to the top edge, and back when the window returns.
// The title bar is swapped for a stand-in rather than removed: a realized window that loses
// or gains a title bar is unrealized by GTK.
void GtkWindowPort::placeHeaderBar(bool fullscreen) {
    if (integrated_) {
        return;
    }
    const auto bar = glib::GObjectRef<GtkWidget>::ref(headerBar_);
    const bool inTitlebar = gtk_window_get_titlebar(window_.get()) == headerBar_;
    if (fullscreen && inTitlebar) {
        if (!titlebarStandIn_) {
            titlebarStandIn_ =
                glib::GObjectRef<GtkWidget>::refSink(gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0));
        }
        gtk_window_set_titlebar(window_.get(), titlebarStandIn_.get());
        gtk_revealer_set_child(GTK_REVEALER(fullscreenBar_), headerBar_);
        gtk_revealer_set_reveal_child(GTK_REVEALER(fullscreenBar_), FALSE);
    } else if (!fullscreen && !inTitlebar) {
        gtk_revealer_set_child(GTK_REVEALER(fullscreenBar_), nullptr);
        gtk_window_set_titlebar(window_.get(), headerBar_);
    }
}

bool GtkWindowPort::fullscreenBarRevealed() const {
    return gtk_revealer_get_child(GTK_REVEALER(fullscreenBar_)) == headerBar_ &&
           gtk_revealer_get_reveal_child(GTK_REVEALER(fullscreenBar_));
}

void GtkWindowPort::onPointerMotion(GtkEventControllerMotion*, double, double y, gpointer self) {
    auto* port = static_cast<GtkWindowPort*>(self);
    if (gtk_revealer_get_child(GTK_REVEALER(port->fullscreenBar_)) == nullptr) {
        return;
    }
    // Shown at the very top; kept while the pointer is over the bar itself. The bar's own
    // height, not its allocation: while it slides in it has none yet.
    int barHeight = 0;
    gtk_widget_measure(port->headerBar_, GTK_ORIENTATION_VERTICAL, -1, nullptr, &barHeight, nullptr,
                       nullptr);
    const bool revealed = gtk_revealer_get_reveal_child(GTK_REVEALER(port->fullscreenBar_));
    port->pointerOverBar_ = y <= barHeight;
    // A bar the keyboard is in (F10 brought it) stays while the keyboard is there.
    GtkWidget* focus = gtk_window_get_focus(port->window_.get());
    const bool keyboardInBar =
        focus != nullptr &&
        (focus == port->headerBar_ || gtk_widget_is_ancestor(focus, port->headerBar_));
    const bool wanted = y <= 2 || (revealed && (port->pointerOverBar_ || keyboardInBar));
    if (wanted != revealed) {
        gtk_revealer_set_reveal_child(GTK_REVEALER(port->fullscreenBar_), wanted);
    }
}

gboolean GtkWindowPort::onMenusShortcut(GtkWidget*, GVariant*, gpointer self) {
    auto* port = static_cast<GtkWindowPort*>(self);
    if (gtk_revealer_get_child(GTK_REVEALER(port->fullscreenBar_)) != nullptr) {
        // At once, without sliding: the bar must be on screen before GTK looks for it.
        GtkRevealer* revealer = GTK_REVEALER(port->fullscreenBar_);
        const GtkRevealerTransitionType sliding = gtk_revealer_get_transition_type(revealer);
        gtk_revealer_set_transition_type(revealer, GTK_REVEALER_TRANSITION_TYPE_NONE);
        gtk_revealer_set_reveal_child(revealer, TRUE);
        gtk_revealer_set_transition_type(revealer, sliding);
    }
    return FALSE;  // GTK's own F10 opens the menu
}

void GtkWindowPort::onHeaderBarFocusLeft(GtkEventControllerFocus*, gpointer self) {
    auto* port = static_cast<GtkWindowPort*>(self);
    if (gtk_revealer_get_child(GTK_REVEALER(port->fullscreenBar_)) != nullptr &&
        !port->pointerOverBar_) {
        gtk_revealer_set_reveal_child(GTK_REVEALER(port->fullscreenBar_), FALSE);
    }
}

gboolean GtkWindowPort::onRegionShortcut(GtkWidget*, GVariant* forward, gpointer self) {
    static_cast<GtkWindowPort*>(self)->moveFocusBetweenRegions(g_variant_get_boolean(forward));
    return TRUE;
}

void GtkWindowPort::moveFocusBetweenRegions(bool forward) {
    // In order: the bars above the page that are showing, the page. The menus are F10's, as
    // everywhere in GTK.
    std::vector<GtkWidget*> regions;
    if (signInBarShown()) {
        regions.push_back(barButton_);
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
    gtk_widget_set_visible(integratedMenus_, integrated);
    // The button's popover holds every menu as a page of its own: it is built only while
    // the button shows, as it costs memory, and its pages are named by menu title, so a
    // page menu titled like one of the studio's would collide with it in every window.
    gtk_menu_button_set_menu_model(GTK_MENU_BUTTON(integratedMenus_),
                                   integrated ? menus_.windowModel(number_) : nullptr);
    gtk_widget_set_visible(integratedControls_, integrated);
}

void GtkWindowPort::onContentPressed(GtkGestureClick* gesture, int, double x, double y,
                                     gpointer self) {
    auto* port = static_cast<GtkWindowPort*>(self);
    GtkWidget* content = gtk_event_controller_get_widget(GTK_EVENT_CONTROLLER(gesture));
    GtkNative* native = gtk_widget_get_native(content);
    if (native == nullptr) {
        return;
    }
    graphene_point_t inNative{};
    const graphene_point_t at{static_cast<float>(x), static_cast<float>(y)};
    if (!gtk_widget_compute_point(content, GTK_WIDGET(native), &at, &inNative)) {
        return;
    }
    // A move starts from the press in the surface's coordinates.
    double surfaceX = 0;
    double surfaceY = 0;
    gtk_native_get_surface_transform(native, &surfaceX, &surfaceY);
    port->lastPress_ =
        Press{static_cast<int>(gtk_gesture_single_get_current_button(GTK_GESTURE_SINGLE(gesture))),
              inNative.x + surfaceX, inNative.y + surfaceY,
              gtk_event_controller_get_current_event_time(GTK_EVENT_CONTROLLER(gesture))};
}

void GtkWindowPort::beginMove() {
    GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window_.get()));
    GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(GTK_WIDGET(window_.get())));
    GdkDevice* pointer = seat != nullptr ? gdk_seat_get_pointer(seat) : nullptr;
    if (!lastPress_ || surface == nullptr || pointer == nullptr || !GDK_IS_TOPLEVEL(surface)) {
        return;
    }
    gdk_toplevel_begin_move(GDK_TOPLEVEL(surface), pointer, lastPress_->button, lastPress_->x,
                            lastPress_->y, lastPress_->time);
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
    gtk_window_minimize(window_.get());
}

void GtkWindowPort::toggleMaximized() {
    if (gtk_window_is_maximized(window_.get())) {
        gtk_window_unmaximize(window_.get());
    } else {
        gtk_window_maximize(window_.get());
    }
}

void GtkWindowPort::toggleFullscreen() {
    if (gtk_window_is_fullscreen(window_.get())) {
        gtk_window_unfullscreen(window_.get());
    } else {
        gtk_window_fullscreen(window_.get());
    }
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
    menus_.forgetWindow(number_);
    gtk_style_context_remove_provider_for_display(gtk_widget_get_display(GTK_WIDGET(window_.get())),
                                                  GTK_STYLE_PROVIDER(css_.get()));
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
    background_ = color;
    // The header bar takes the page's colour; its text, menus and window controls take
    // whichever colour reads on it, in front and behind (the theme's dimming of a window
    // behind would take them below what reads). Everything else keeps the theme's colours.
    const std::string background = cssColor(color);
    const std::string foreground = cssColor(Contrast::readableOn(color));
    const std::string window = "window." + cssClass_;
    const std::string css =
        window + " { background-color: " + background + "; }\n" + window + " headerbar, " + window +
        " headerbar:backdrop { background-color: " + background + "; color: " + foreground +
        "; box-shadow: none; }\n" + window + " headerbar menubar { box-shadow: none; }\n" + window +
        " headerbar > windowhandle, " + window +
        " headerbar:backdrop > windowhandle { filter: none; }\n" + window + " .studio-floating, " +
        window + " .studio-floating:backdrop { color: " + foreground + "; }\n" + window +
        " .studio-bar { padding: 6px 12px; background-color: alpha(currentColor, 0.06); }\n";
#if GTK_CHECK_VERSION(4, 12, 0)
    gtk_css_provider_load_from_string(css_.get(), css.c_str());
#else
    gtk_css_provider_load_from_data(css_.get(), css.c_str(), static_cast<gssize>(css.size()));
#endif
}

void GtkWindowPort::present() {
    gtk_window_present(window_.get());
}

bool GtkWindowPort::isVisible() const {
    return !closed_ && gtk_widget_get_visible(GTK_WIDGET(window_.get()));
}

std::optional<Point> GtkWindowPort::topLeft() const {
    if (gtk_widget_get_realized(GTK_WIDGET(window_.get()))) {
        return X11Placement::topLeft(window_.get());
    }
    if (!X11Placement::available(window_.get())) {
        return std::nullopt;
    }
    return requestedTopLeft_;
}

void GtkWindowPort::setTopLeft(const Point& point) {
    requestedTopLeft_ = point;
    centre_ = false;
    if (gtk_widget_get_realized(GTK_WIDGET(window_.get()))) {
        X11Placement::move(window_.get(), point);
    }
}

void GtkWindowPort::showSignInBar(const std::string& message, const std::string& cancelLabel,
                                  std::function<void()> onCancel) {
    gtk_label_set_text(GTK_LABEL(barLabel_), message.c_str());
    gtk_button_set_label(GTK_BUTTON(barButton_), cancelLabel.c_str());
    onBarCancel_ = std::move(onCancel);
    gtk_revealer_set_reveal_child(GTK_REVEALER(barRevealer_), TRUE);
}

void GtkWindowPort::hideSignInBar() {
    onBarCancel_ = nullptr;
    gtk_revealer_set_reveal_child(GTK_REVEALER(barRevealer_), FALSE);
}

bool GtkWindowPort::signInBarShown() const {
    return gtk_revealer_get_reveal_child(GTK_REVEALER(barRevealer_));
}

void GtkWindowPort::onBarCancel(GtkButton*, gpointer self) {
    auto* port = static_cast<GtkWindowPort*>(self);
    if (port->onBarCancel_) {
        // A copy: the callback hides the bar, which drops the stored one.
        const auto onCancel = port->onBarCancel_;
        onCancel();
    }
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
    port->placeOnScreen();
    port->afterPaint_ = SignalConnection(gtk_widget_get_frame_clock(widget), "after-paint",
                                         G_CALLBACK(onAfterPaint), port);
}

void GtkWindowPort::onAfterPaint(GdkFrameClock*, gpointer self) {
    auto* port = static_cast<GtkWindowPort*>(self);
    if (port->onPainted) {
        port->onPainted();
    }
}

void GtkWindowPort::placeOnScreen() {
    if (requestedTopLeft_) {
        X11Placement::move(window_.get(), *requestedTopLeft_);
    } else if (centre_ && X11Placement::available(window_.get())) {
        int width = 0;
        int height = 0;
        gtk_window_get_default_size(window_.get(), &width, &height);
        X11Placement::centre(window_.get(), width, height);
    }
}

void GtkWindowPort::onSizeChanged(GObject*, GParamSpec*, gpointer self) {
    auto* port = static_cast<GtkWindowPort*>(self);
    // Every size of a resize is told: the session keeps them at most once a second.
    if (!port->closed_) {
        port->observer_.windowFrameChanged();
    }
}

}  // namespace quorla::gtk
