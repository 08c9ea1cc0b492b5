/*
 * Builds a search bar around the web view's find controller and keeps the two in step. Typing
 * leads to search(), which starts a count and a highlight; their results come back later as
 * signals and end up in the label. Closing the bar, by whatever route, passes through the
 * search-mode notification, which ends the search on the page. Every handler receives the object
 * itself as user data, so it must not move or die while connected.
 */
#include "gtk/GtkFindBar.h"

#include <string>
#include <utility>

namespace quorla::gtk {
namespace {

constexpr guint findOptions =
    WEBKIT_FIND_OPTIONS_CASE_INSENSITIVE | WEBKIT_FIND_OPTIONS_WRAP_AROUND;

}  // namespace

// The finder belongs to the web view and is only borrowed here. The bar is created but not placed:
// the owner puts widget() into its window.
GtkFindBar::GtkFindBar(WebKitWebView* view)
    : finder_(webkit_web_view_get_find_controller(view)), bar_(gtk_search_bar_new()) {
    entry_ = gtk_search_entry_new();
    gtk_widget_set_size_request(entry_, 280, -1);
    GtkWidget* previous = gtk_button_new_from_icon_name("go-up-symbolic");
    GtkWidget* next = gtk_button_new_from_icon_name("go-down-symbolic");
    // Buttons showing only an icon are named for screen readers as for the eye.
    for (const auto& [button, name] :
         {std::pair{previous, "Previous Match"}, std::pair{next, "Next Match"}}) {
        gtk_widget_set_tooltip_text(button, name);
        gtk_accessible_update_property(GTK_ACCESSIBLE(button), GTK_ACCESSIBLE_PROPERTY_LABEL, name,
                                       -1);
    }
    gtk_accessible_update_property(GTK_ACCESSIBLE(entry_), GTK_ACCESSIBLE_PROPERTY_LABEL, "Find",
                                   -1);
    label_ = gtk_label_new(nullptr);
    // The theme's own text colour: dimmed, the count would not read on every theme.
    gtk_widget_add_css_class(label_, "numeric");
    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
    gtk_box_append(GTK_BOX(row), entry_);
    gtk_box_append(GTK_BOX(row), previous);
    gtk_box_append(GTK_BOX(row), next);
    gtk_box_append(GTK_BOX(row), label_);
    gtk_search_bar_set_child(GTK_SEARCH_BAR(bar_), row);
    // Tying the entry to the bar lets GTK treat the two as one when search mode starts and stops.
    gtk_search_bar_connect_entry(GTK_SEARCH_BAR(bar_), GTK_EDITABLE(entry_));
    gtk_search_bar_set_show_close_button(GTK_SEARCH_BAR(bar_), TRUE);

    // GtkSearchEntry sends this after a short pause in typing, so a quickly typed word is searched
    // once, not letter by letter.
    connections_.emplace_back(entry_, "search-changed", G_CALLBACK(onSearchChanged), this);
    connections_.emplace_back(entry_, "activate", G_CALLBACK(onNext), this);
    connections_.emplace_back(entry_, "next-match", G_CALLBACK(onNext), this);
    connections_.emplace_back(entry_, "previous-match", G_CALLBACK(onPrevious), this);
    connections_.emplace_back(entry_, "stop-search", G_CALLBACK(onStop), this);
    connections_.emplace_back(next, "clicked", G_CALLBACK(onNext), this);
    connections_.emplace_back(previous, "clicked", G_CALLBACK(onPrevious), this);
    // The close button ends search mode without calling hide(), so the cleanup hangs on the
    // property and not on that method.
    connections_.emplace_back(bar_, "notify::search-mode-enabled", G_CALLBACK(onModeChanged), this);
    connections_.emplace_back(finder_, "counted-matches", G_CALLBACK(onCounted), this);
    connections_.emplace_back(finder_, "failed-to-find-text", G_CALLBACK(onFailed), this);
}

// The connections go first, while the widgets and the finder pointer that the handlers use are
// still in place.
GtkFindBar::~GtkFindBar() {
    connections_.clear();
}

void GtkFindBar::show() {
    gtk_search_bar_set_search_mode(GTK_SEARCH_BAR(bar_), TRUE);
    gtk_widget_grab_focus(entry_);
    // From 0 to -1 is the whole text: showing the bar again keeps the last search, and typing
    // replaces it.
    gtk_editable_select_region(GTK_EDITABLE(entry_), 0, -1);
}

void GtkFindBar::hide() {
    gtk_search_bar_set_search_mode(GTK_SEARCH_BAR(bar_), FALSE);
}

bool GtkFindBar::shown() const {
    return gtk_search_bar_get_search_mode(GTK_SEARCH_BAR(bar_));
}

void GtkFindBar::search() {
    const char* text = gtk_editable_get_text(GTK_EDITABLE(entry_));
    // An emptied entry must end the search explicitly, or the highlights and the count of the
    // previous text would stay.
    if (text == nullptr || *text == '\0') {
        webkit_find_controller_search_finish(finder_);
        gtk_label_set_text(GTK_LABEL(label_), "");
        return;
    }
    // Counting and highlighting are separate requests to WebKit: this one only leads to onCounted,
    // the next marks the matches and may lead to onFailed. G_MAXUINT sets no practical limit on
    // either.
    webkit_find_controller_count_matches(finder_, text, findOptions, G_MAXUINT);
    webkit_find_controller_search(finder_, text, findOptions, G_MAXUINT);
}

// Takes no text: the finder repeats the text and options last given to it by search().
void GtkFindBar::findNext() {
    webkit_find_controller_search_next(finder_);
}

void GtkFindBar::findPrevious() {
    webkit_find_controller_search_previous(finder_);
}

void GtkFindBar::onSearchChanged(GtkSearchEntry*, gpointer self) {
    static_cast<GtkFindBar*>(self)->search();
}

void GtkFindBar::onNext(GtkWidget*, gpointer self) {
    static_cast<GtkFindBar*>(self)->findNext();
}

void GtkFindBar::onPrevious(GtkWidget*, gpointer self) {
    static_cast<GtkFindBar*>(self)->findPrevious();
}

void GtkFindBar::onStop(GtkSearchEntry*, gpointer self) {
    static_cast<GtkFindBar*>(self)->hide();
}

void GtkFindBar::onModeChanged(GObject*, GParamSpec*, gpointer self) {
    auto* bar = static_cast<GtkFindBar*>(self);
    if (!bar->shown()) {
        webkit_find_controller_search_finish(bar->finder_);
    }
}

void GtkFindBar::onCounted(WebKitFindController*, guint count, gpointer self) {
    auto* bar = static_cast<GtkFindBar*>(self);
    // A count of 0 gives "No matches", 1 gives "1 match" and 7 gives "7 matches".
    const std::string text = count == 0   ? "No matches"
                             : count == 1 ? "1 match"
                                          : std::to_string(count) + " matches";
    gtk_label_set_text(GTK_LABEL(bar->label_), text.c_str());
}

// Uses the same words as a count of 0, so it does not matter which of the two signals arrives
// last.
void GtkFindBar::onFailed(WebKitFindController*, gpointer self) {
    gtk_label_set_text(GTK_LABEL(static_cast<GtkFindBar*>(self)->label_), "No matches");
}

}  // namespace quorla::gtk
