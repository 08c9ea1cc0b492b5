#pragma once

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <vector>

#include "gtk/SignalConnection.h"

namespace quorla::gtk {

// Find in page: type to search, next and previous, the number of matches, Escape to
// close; the web engine's own finder does the searching.
class GtkFindBar {
public:
    explicit GtkFindBar(WebKitWebView* view);
    ~GtkFindBar();
    GtkFindBar(const GtkFindBar&) = delete;
    GtkFindBar& operator=(const GtkFindBar&) = delete;

    GtkWidget* widget() const { return bar_; }
    GtkWidget* entry() const { return entry_; }
    GtkWidget* matchLabel() const { return label_; }
    void show();
    void hide();
    bool shown() const;
    void findNext();
    void findPrevious();

private:
    static void onSearchChanged(GtkSearchEntry*, gpointer self);
    static void onNext(GtkWidget*, gpointer self);
    static void onPrevious(GtkWidget*, gpointer self);
    static void onStop(GtkSearchEntry*, gpointer self);
    static void onModeChanged(GObject*, GParamSpec*, gpointer self);
    static void onCounted(WebKitFindController*, guint count, gpointer self);
    static void onFailed(WebKitFindController*, gpointer self);

    void search();

    WebKitFindController* finder_;
    GtkWidget* bar_;
    GtkWidget* entry_;
    GtkWidget* label_;
    std::vector<SignalConnection> connections_;
};

}  // namespace quorla::gtk
