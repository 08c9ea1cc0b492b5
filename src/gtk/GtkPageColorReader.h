#pragma once

#include <webkit/webkit.h>

#include <optional>

#include "glib/GObjectRef.h"
#include "gtk/SignalConnection.h"
#include "ports/PageLoadObserver.h"
#include "values/Color.h"

namespace quorla::gtk {

// The header bar is coloured like the page, and the engine tells the page's colour only
// sometimes: this finds it out, from the engine when it can and from the page when it cannot.
class GtkPageColorReader {
public:
    // `world` is a script world of the application's own, out of the page's reach; the
    // observer hears of every new colour.
    GtkPageColorReader(WebKitWebView* view, PageLoadObserver& observer, const char* world);
    ~GtkPageColorReader();
    GtkPageColorReader(const GtkPageColorReader&) = delete;
    GtkPageColorReader& operator=(const GtkPageColorReader&) = delete;

    // The page's theme colour, else the one read from the page; none until it is known.
    std::optional<Color> color() const;
    // A new page is on its way: the old page's colour is no longer its.
    void loadStarted();
    // The page is loaded: its colour is read from it.
    void loadFinished();

private:
    static void onThemeColor(WebKitWebView*, GParamSpec*, gpointer self);
    static void onPageColor(GObject* view, GAsyncResult* result, gpointer self);

    WebKitWebView* view_;
    PageLoadObserver& observer_;
    const char* world_;
    std::optional<Color> scriptedColor_;
    glib::GObjectRef<GCancellable> cancellable_;
    SignalConnection themeColor_;
};

}  // namespace quorla::gtk
