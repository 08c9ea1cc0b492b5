#include "gtk/GtkPagePrinting.h"

#include <gtk/gtkunixprint.h>

#include "glib/GObjectRef.h"
#include "gtk/GtkDialogShortcuts.h"

namespace quorla::gtk {

// Who hears that the engine's print dialog went.
struct GtkPagePrinting::Follower {
    PageUIDelegate& ui;
    std::shared_ptr<bool> alive;
    glib::GObjectRef<GtkWindow> parent;
};

GtkPagePrinting::GtkPagePrinting(WebKitWebView* view, PageUIDelegate& ui)
    : view_(view), ui_(ui), print_(view, "print", G_CALLBACK(onPrint), this) {}

GtkPagePrinting::~GtkPagePrinting() {
    *alive_ = false;
}

GtkWindow* GtkPagePrinting::parent() const {
    GtkRoot* root = gtk_widget_get_root(GTK_WIDGET(view_));
    return GTK_IS_WINDOW(root) ? GTK_WINDOW(root) : nullptr;
}

void GtkPagePrinting::run() {
    if (!ui_.webViewPrintDialogOpening(false)) {
        return;
    }
    const auto operation =
        glib::GObjectRef<WebKitPrintOperation>::adopt(webkit_print_operation_new(view_));
    const std::shared_ptr<bool> alive = alive_;
    GtkWindow* over = parent();
    follow(over, false);
    webkit_print_operation_run_dialog(operation.get(), over);
    if (*alive) {
        ui_.webViewPrintDialogClosed();
    }
}

// The engine shows its own dialog for the frame that asked once this returns, and the page
// waits for it to end.
gboolean GtkPagePrinting::onPrint(WebKitWebView*, WebKitPrintOperation*, gpointer self) {
    auto* printing = static_cast<GtkPagePrinting*>(self);
    if (!printing->ui_.webViewPrintDialogOpening(true)) {
        return TRUE;  // the page gets no dialog, and nothing is printed
    }
    printing->follow(printing->parent(), true);
    return FALSE;
}

void GtkPagePrinting::follow(GtkWindow* over, bool tellClosed) {
    auto* follower = new Follower{
        ui_, tellClosed ? alive_ : nullptr,
        over != nullptr ? glib::GObjectRef<GtkWindow>::ref(over) : glib::GObjectRef<GtkWindow>()};
    // Runs in the dialog's own loop, once the dialog is up.
    g_idle_add_once(onShown, follower);
}

void GtkPagePrinting::onShown(gpointer data) {
    std::unique_ptr<Follower> follower(static_cast<Follower*>(data));
    GtkWindow* dialog = follower->parent ? dialogOver(follower->parent.get()) : nullptr;
    if (dialog != nullptr) {
        gtk_window_set_modal(dialog, FALSE);
        GtkDialogShortcuts::attach(GTK_WIDGET(dialog), follower->parent.get());
    }
    if (!follower->alive) {
        return;  // the caller hears of the end itself
    }
    if (dialog == nullptr) {
        if (*follower->alive) {
            follower->ui.webViewPrintDialogClosed();  // it never showed
        }
        return;
    }
    g_signal_connect_data(
        dialog, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer gone) {
            auto* told = static_cast<Follower*>(gone);
            if (*told->alive) {
                told->ui.webViewPrintDialogClosed();
            }
        }),
        follower.release(), [](gpointer gone, GClosure*) { delete static_cast<Follower*>(gone); },
        GConnectFlags{});
}

GtkWindow* GtkPagePrinting::dialogOver(GtkWindow* parent) {
    GListModel* toplevels = gtk_window_get_toplevels();
    for (guint i = 0; i < g_list_model_get_n_items(toplevels); ++i) {
        const auto window =
            glib::GObjectRef<GtkWindow>::adopt(GTK_WINDOW(g_list_model_get_item(toplevels, i)));
        if (GTK_IS_PRINT_UNIX_DIALOG(window.get()) &&
            gtk_window_get_transient_for(window.get()) == parent) {
            return window.get();  // the list keeps it
        }
    }
    return nullptr;
}

void GtkPagePrinting::cancelOver(GtkWindow* parent) {
    // Answered as cancelled, the engine's loop for it ends and the engine destroys it; closed
    // here instead, it would be destroyed twice.
    if (GtkWindow* dialog = parent != nullptr ? dialogOver(parent) : nullptr) {
        g_signal_emit_by_name(dialog, "response", GTK_RESPONSE_CANCEL);
    }
}

}  // namespace quorla::gtk
