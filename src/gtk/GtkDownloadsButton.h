#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "gtk/SignalConnection.h"
#include "values/DownloadAction.h"
#include "values/DownloadRow.h"

namespace quorla::gtk {

// The downloads button of a window's header bar and the list it opens: each download's
// name, how far it is or what became of it, and what can be done with it. Rows are
// updated in place, so the keyboard stays on a button while its download moves on.
class GtkDownloadsButton final {
public:
    explicit GtkDownloadsButton(std::function<void(int id, DownloadAction action)> act);
    ~GtkDownloadsButton();
    GtkDownloadsButton(const GtkDownloadsButton&) = delete;
    GtkDownloadsButton& operator=(const GtkDownloadsButton&) = delete;

    // The button, hidden until the run has had a download.
    GtkWidget* widget() const { return button_; }
    void show(const std::vector<DownloadRow>& rows);
    void reveal();
    bool listShown() const;
    // What a row shows, as the user reads it: its name, its status and its buttons' labels.
    struct Shown {
        int id = 0;
        std::string name;
        std::string status;
        std::vector<std::string> buttons;
    };
    std::vector<Shown> shown() const;
    // Presses a row's button by its label, as the user would.
    bool press(int id, const std::string& label);
    // Presses Clear.
    void clear();
    GtkWidget* popover() const { return popover_; }
    // Every text of the rows: names and statuses.
    std::vector<GtkWidget*> texts() const;

private:
    struct Row {
        GtkWidget* box = nullptr;
        GtkWidget* name = nullptr;
        GtkWidget* status = nullptr;
        GtkWidget* progress = nullptr;
        GtkWidget* actions = nullptr;
        std::optional<DownloadRow::State> state;
        // What the row shows now: a list drawn again for another download leaves it be.
        std::optional<DownloadRow> shown;
        std::vector<SignalConnection> clicks;
    };
    Row& rowFor(const DownloadRow& download);
    void update(Row& row, const DownloadRow& download);
    void addAction(Row& row, int id, const char* label, DownloadAction action);
    static void onAction(GtkButton* button, gpointer self);
    static void onClear(GtkButton*, gpointer self);
    static void onMapped(GtkWidget* button, gpointer self);

    std::function<void(int, DownloadAction)> act_;
    GtkWidget* button_ = nullptr;
    GtkWidget* popover_ = nullptr;
    GtkWidget* list_ = nullptr;
    GtkWidget* empty_ = nullptr;
    GtkWidget* clear_ = nullptr;
    std::map<int, Row> rows_;
    std::vector<int> order_;
    std::vector<SignalConnection> connections_;
    SignalConnection revealOnMap_;
};

}  // namespace quorla::gtk
