/*
 * Builds a menu button whose popover lists downloads, and reports what the user presses through
 * one callback. show takes the full list each time: it finds or makes a row per download id,
 * refreshes it, puts the rows in the given order and drops those no longer listed. Action buttons
 * carry their download's id and action as object data, so one static handler serves every row.
 * Pressing a button changes nothing in the list by itself; rows change when show is called again.
 */
#include "gtk/GtkDownloadsButton.h"

#include <algorithm>

namespace quorla::gtk {

namespace {

// Names under which addAction stores a button's download and action, and onAction reads them back.
constexpr const char* idKey = "quorla-download";
constexpr const char* actionKey = "quorla-download-action";

}  // namespace

GtkDownloadsButton::GtkDownloadsButton(std::function<void(int, DownloadAction)> act)
    : act_(std::move(act)) {
    button_ = gtk_menu_button_new();
    gtk_menu_button_set_icon_name(GTK_MENU_BUTTON(button_), "folder-download-symbolic");
    gtk_widget_set_tooltip_text(button_, "Downloads");
    gtk_accessible_update_property(GTK_ACCESSIBLE(button_), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   "Downloads", -1);
    // Hidden until show or reveal is first called.
    gtk_widget_set_visible(button_, FALSE);

    list_ = gtk_box_new(GTK_ORIENTATION_VERTICAL, 12);
    empty_ = gtk_label_new("No downloads");
    gtk_box_append(GTK_BOX(list_), empty_);
    GtkWidget* scrolled = gtk_scrolled_window_new();
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_NEVER,
                                   GTK_POLICY_AUTOMATIC);
    // The popover grows with its rows until the list is 420 pixels high, and scrolls from there
    // on.
    gtk_scrolled_window_set_propagate_natural_height(GTK_SCROLLED_WINDOW(scrolled), TRUE);
    gtk_scrolled_window_set_max_content_height(GTK_SCROLLED_WINDOW(scrolled), 420);
    gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(scrolled), list_);
    clear_ = gtk_button_new_with_mnemonic("C_lear");
    gtk_widget_set_halign(clear_, GTK_ALIGN_END);
    gtk_accessible_update_property(GTK_ACCESSIBLE(clear_), GTK_ACCESSIBLE_PROPERTY_DESCRIPTION,
                                   "Removes the downloads that have ended from the list", -1);
    connections_.emplace_back(clear_, "clicked", G_CALLBACK(onClear), this);
    GtkWidget* content = gtk_box_new(GTK_ORIENTATION_VERTICAL, 12);
    gtk_widget_set_size_request(content, 360, -1);
    gtk_widget_set_margin_start(content, 6);
    gtk_widget_set_margin_end(content, 6);
    gtk_widget_set_margin_top(content, 6);
    gtk_widget_set_margin_bottom(content, 6);
    gtk_box_append(GTK_BOX(content), scrolled);
    gtk_box_append(GTK_BOX(content), clear_);
    popover_ = gtk_popover_new();
    gtk_popover_set_child(GTK_POPOVER(popover_), content);
    gtk_menu_button_set_popover(GTK_MENU_BUTTON(button_), popover_);
}

GtkDownloadsButton::~GtkDownloadsButton() = default;

// Ids must be unique within the list: two entries with the same id would share one row, and the
// later would overwrite the earlier.
void GtkDownloadsButton::show(const std::vector<DownloadRow>& downloads) {
    gtk_widget_set_visible(button_, TRUE);
    std::vector<int> order;
    GtkWidget* previous = nullptr;
    for (const DownloadRow& download : downloads) {
        Row& row = rowFor(download);
        update(row, download);
        // A null `previous` moves the first row to the very front. With rows 1 and 2 on screen and
        // 3 and 1 given, row 3 is appended, moved to the front and followed by 1; the loop below
        // then removes 2.
        gtk_box_reorder_child_after(GTK_BOX(list_), row.box, previous);
        previous = row.box;
        order.push_back(download.id);
    }
    for (auto row = rows_.begin(); row != rows_.end();) {
        if (std::find(order.begin(), order.end(), row->first) == order.end()) {
            // The box leaves the list first, while the entry still holds its pointer. erase
            // returns the next entry, so the loop advances just in the other branch.
            gtk_box_remove(GTK_BOX(list_), row->second.box);
            row = rows_.erase(row);
        } else {
            ++row;
        }
    }
    order_ = std::move(order);
    gtk_widget_set_visible(empty_, downloads.empty());
    // Failed downloads count as ended too, so Clear is usable as soon as one download is no longer
    // running.
    const bool anyEnded = std::any_of(
        downloads.begin(), downloads.end(),
        [](const DownloadRow& download) { return download.state != DownloadRow::State::running; });
    gtk_widget_set_sensitive(clear_, anyEnded);
}

// A new row starts at the end of the list without texts or buttons; show then has update fill it
// in and moves it to its place.
GtkDownloadsButton::Row& GtkDownloadsButton::rowFor(const DownloadRow& download) {
    if (const auto found = rows_.find(download.id); found != rows_.end()) {
        return found->second;
    }
    Row row;
    row.box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 4);
    row.name = gtk_label_new(nullptr);
    gtk_widget_add_css_class(row.name, "heading");
    // Cutting the middle keeps both the start of a long file name and its extension readable, as
    // the list does not scroll sideways.
    gtk_label_set_ellipsize(GTK_LABEL(row.name), PANGO_ELLIPSIZE_MIDDLE);
    gtk_label_set_xalign(GTK_LABEL(row.name), 0);
    row.status = gtk_label_new(nullptr);
    gtk_label_set_wrap(GTK_LABEL(row.status), TRUE);
    gtk_label_set_xalign(GTK_LABEL(row.status), 0);
    row.progress = gtk_progress_bar_new();
    row.actions = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
    gtk_widget_set_halign(row.actions, GTK_ALIGN_END);
    // A screen reader says which download a bar shows, and what its status is.
    gtk_accessible_update_relation(GTK_ACCESSIBLE(row.progress),
                                   GTK_ACCESSIBLE_RELATION_LABELLED_BY, row.name, nullptr, -1);
    gtk_box_append(GTK_BOX(row.box), row.name);
    gtk_box_append(GTK_BOX(row.box), row.status);
    gtk_box_append(GTK_BOX(row.box), row.progress);
    gtk_box_append(GTK_BOX(row.box), row.actions);
    gtk_box_append(GTK_BOX(list_), row.box);
    return rows_.emplace(download.id, std::move(row)).first->second;
}

void GtkDownloadsButton::update(Row& row, const DownloadRow& download) {
    // An unknown size pulses only for news of its own download.
    if (row.shown == download) {
        return;
    }
    row.shown = download;
    gtk_label_set_text(GTK_LABEL(row.name), download.name.c_str());
    gtk_label_set_text(GTK_LABEL(row.status), download.status.c_str());
    const bool running = download.state == DownloadRow::State::running;
    gtk_widget_set_visible(row.progress, running);
    if (running) {
        // With a known fraction the bar shows it; without one, each changed report moves the pulse
        // one step.
        if (download.fraction) {
            gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(row.progress), *download.fraction);
        } else {
            gtk_progress_bar_pulse(GTK_PROGRESS_BAR(row.progress));
        }
    }
    if (row.state == download.state) {
        return;  // the same buttons: the keyboard stays where it is
    }
    row.state = download.state;
    // The buttons depend on the state alone, so they are rebuilt just when it changes, as when
    // Cancel gives way to Retry on failure. Their connections are dropped first, so none outlives
    // its button in the row.
    row.clicks.clear();
    while (GtkWidget* child = gtk_widget_get_first_child(row.actions)) {
        gtk_box_remove(GTK_BOX(row.actions), child);
    }
    switch (download.state) {
        case DownloadRow::State::running:
            addAction(row, download.id, "Cancel", DownloadAction::cancel);
            break;
        case DownloadRow::State::finished:
            addAction(row, download.id, "Show in Files", DownloadAction::showInFiles);
            addAction(row, download.id, "Open", DownloadAction::open);
            break;
        case DownloadRow::State::failed:
            addAction(row, download.id, "Retry", DownloadAction::retry);
            break;
    }
}

void GtkDownloadsButton::addAction(Row& row, int id, const char* label, DownloadAction action) {
    GtkWidget* button = gtk_button_new_with_label(label);
    // Both numbers are packed into the pointer itself, so there is nothing to allocate or free.
    g_object_set_data(G_OBJECT(button), idKey, GINT_TO_POINTER(id));
    g_object_set_data(G_OBJECT(button), actionKey, GINT_TO_POINTER(static_cast<int>(action)));
    // "Open", "Cancel": a screen reader says of which download.
    gtk_accessible_update_relation(GTK_ACCESSIBLE(button), GTK_ACCESSIBLE_RELATION_DESCRIBED_BY,
                                   row.name, row.status, nullptr, -1);
    // Kept with the row rather than in connections_, so the connection goes when the row or its
    // buttons do.
    row.clicks.emplace_back(button, "clicked", G_CALLBACK(onAction), this);
    gtk_box_append(GTK_BOX(row.actions), button);
}

void GtkDownloadsButton::onAction(GtkButton* button, gpointer self) {
    const int id = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(button), idKey));
    const auto action = static_cast<DownloadAction>(
        GPOINTER_TO_INT(g_object_get_data(G_OBJECT(button), actionKey)));
    // Both values are read before the call because act_ may lead to show, which can remove this
    // very button. Nothing here uses it afterwards.
    static_cast<GtkDownloadsButton*>(self)->act_(id, action);
}

// Clearing concerns the list and not one download, so the id is a plain 0. The ended rows stay
// until show is called without them.
void GtkDownloadsButton::onClear(GtkButton*, gpointer self) {
    static_cast<GtkDownloadsButton*>(self)->act_(0, DownloadAction::clear);
}

void GtkDownloadsButton::reveal() {
    gtk_widget_set_visible(button_, TRUE);
    // A popover needs its button on screen. If it is not mapped yet, the popup waits for the next
    // map signal, connected to run after the button's own handler.
    if (gtk_widget_get_mapped(button_)) {
        gtk_menu_button_popup(GTK_MENU_BUTTON(button_));
        return;
    }
    // A window just brought forward shows its bar a moment later.
    revealOnMap_ = SignalConnection(button_, "map", G_CALLBACK(onMapped), this, G_CONNECT_AFTER);
}

// Works once: disconnecting first keeps a later mapping, such as the window being hidden and shown
// again, from opening the list unasked.
void GtkDownloadsButton::onMapped(GtkWidget* button, gpointer self) {
    static_cast<GtkDownloadsButton*>(self)->revealOnMap_.disconnect();
    gtk_menu_button_popup(GTK_MENU_BUTTON(button));
}

bool GtkDownloadsButton::listShown() const {
    // The popover's own flag is set only while it is popped up, unlike that of the menu button.
    return gtk_widget_get_visible(popover_);
}

// Texts and labels are read back from the widgets, so the result is what the user sees, in display
// order. at() finds each id because show leaves order_ and rows_ with the same ids.
std::vector<GtkDownloadsButton::Shown> GtkDownloadsButton::shown() const {
    std::vector<Shown> all;
    for (const int id : order_) {
        const Row& row = rows_.at(id);
        Shown one{id,
                  gtk_label_get_text(GTK_LABEL(row.name)),
                  gtk_label_get_text(GTK_LABEL(row.status)),
                  {}};
        for (GtkWidget* child = gtk_widget_get_first_child(row.actions); child != nullptr;
             child = gtk_widget_get_next_sibling(child)) {
            one.buttons.emplace_back(gtk_button_get_label(GTK_BUTTON(child)));
        }
        all.push_back(std::move(one));
    }
    return all;
}

// Goes through the button's clicked signal and so through onAction, like a real click. An unknown
// id or label gives false and reports nothing.
bool GtkDownloadsButton::press(int id, const std::string& label) {
    const auto found = rows_.find(id);
    if (found == rows_.end()) {
        return false;
    }
    for (GtkWidget* child = gtk_widget_get_first_child(found->second.actions); child != nullptr;
         child = gtk_widget_get_next_sibling(child)) {
        if (label == gtk_button_get_label(GTK_BUTTON(child))) {
            g_signal_emit_by_name(child, "clicked");
            // Returns at once, since the click may have rebuilt the buttons and `child` may no
            // longer have a sibling to go on to.
            return true;
        }
    }
    return false;
}

// The labels come in the order of rows_, which need not be the order on screen.
std::vector<GtkWidget*> GtkDownloadsButton::texts() const {
    std::vector<GtkWidget*> labels;
    for (const auto& [id, row] : rows_) {
        labels.push_back(row.name);
        labels.push_back(row.status);
    }
    return labels;
}

void GtkDownloadsButton::clear() {
    // Emitting the signal does not look at the button's sensitivity, so act_ is told even when no
    // download has ended.
    g_signal_emit_by_name(clear_, "clicked");
}

}  // namespace quorla::gtk
