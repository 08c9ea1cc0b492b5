#include "gtk/GtkDialogs.h"

#include "glib/GUniquePtr.h"
#include "gtk/SignalConnection.h"

namespace quorla::gtk {

struct GtkDialogs::Pending {
    GtkDialogs* owner = nullptr;
    OpenDialog shown;
    glib::GObjectRef<GtkWindow> window;
    // Dropped with the entry, so no handler is left pointing at it.
    std::vector<SignalConnection> connections;
    std::function<void(MessageAnswer)> messageDone;
};

GtkDialogs::GtkDialogs(GtkWindow* parent) : parent_(parent), choosers_(parent) {}

GtkDialogs::~GtkDialogs() {
    // Dismissed, each exactly once, as their window goes.
    while (!pending_.empty()) {
        finish(*pending_.front(), std::nullopt);
    }
}

std::vector<GtkDialogs::OpenDialog> GtkDialogs::openDialogs() const {
    std::vector<OpenDialog> dialogs;
    for (const auto& pending : pending_) {
        dialogs.push_back(pending->shown);
    }
    for (const auto& kind : choosers_.openKinds()) {
        OpenDialog chooser;
        chooser.kind = kind;
        dialogs.push_back(chooser);
    }
    return dialogs;
}

GtkDialogs::Pending& GtkDialogs::add(std::unique_ptr<Pending> pending) {
    pending->owner = this;
    pending_.push_back(std::move(pending));
    return *pending_.back();
}

void GtkDialogs::showMessage(const Message& message, std::function<void(MessageAnswer)> done) {
    auto owned = std::make_unique<Pending>();
    owned->messageDone = std::move(done);
    Pending& pending = add(std::move(owned));

    GtkWidget* window = gtk_window_new();
    pending.window = glib::GObjectRef<GtkWindow>::ref(GTK_WINDOW(window));
    gtk_window_set_title(GTK_WINDOW(window), "");
    gtk_window_set_modal(GTK_WINDOW(window), TRUE);
    gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
    gtk_window_set_default_size(GTK_WINDOW(window), 420, -1);
    if (parent_ != nullptr) {
        gtk_window_set_transient_for(GTK_WINDOW(window), parent_);
        gtk_window_set_destroy_with_parent(GTK_WINDOW(window), TRUE);
    }
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 12);
    gtk_widget_set_margin_start(box, 24);
    gtk_widget_set_margin_end(box, 24);
    gtk_widget_set_margin_top(box, 20);
    gtk_widget_set_margin_bottom(box, 20);
    GtkWidget* text = gtk_label_new(message.text.c_str());
    gtk_label_set_wrap(GTK_LABEL(text), TRUE);
    gtk_label_set_max_width_chars(GTK_LABEL(text), 50);
    gtk_label_set_selectable(GTK_LABEL(text), TRUE);
    gtk_widget_add_css_class(text, "title-4");
    gtk_box_append(GTK_BOX(box), text);
    if (!message.detail.empty()) {
        GtkWidget* detail = gtk_label_new(message.detail.c_str());
        gtk_label_set_wrap(GTK_LABEL(detail), TRUE);
        gtk_label_set_max_width_chars(GTK_LABEL(detail), 50);
        gtk_widget_add_css_class(detail, "dim-label");
        gtk_box_append(GTK_BOX(box), detail);
    }
    if (message.field) {
        GtkWidget* entry = gtk_entry_new();
        gtk_editable_set_text(GTK_EDITABLE(entry), message.field->c_str());
        gtk_widget_set_size_request(entry, 280, -1);
        pending.connections.emplace_back(entry, "activate", G_CALLBACK(onEntryActivate), &pending);
        gtk_box_append(GTK_BOX(box), entry);
        pending.shown.field = entry;
    }
    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
    gtk_widget_set_halign(row, GTK_ALIGN_END);
    // GTK lays out the default action last; the buttons keep the page's order of
    // meaning ("OK", "Cancel") but read as a desktop expects: Cancel, then OK.
    std::vector<GtkWidget*> buttons;
    for (size_t index = 0; index < message.buttons.size(); ++index) {
        GtkWidget* button = gtk_button_new_with_label(message.buttons[index].c_str());
        g_object_set_data(G_OBJECT(button), "quorla-button-index", GSIZE_TO_POINTER(index));
        pending.connections.emplace_back(button, "clicked", G_CALLBACK(onButton), &pending);
        if (index == 0) {
            gtk_widget_add_css_class(button, "suggested-action");
        }
        buttons.push_back(button);
    }
    for (auto button = buttons.rbegin(); button != buttons.rend(); ++button) {
        gtk_box_append(GTK_BOX(row), *button);
    }
    gtk_box_append(GTK_BOX(box), row);
    gtk_window_set_child(GTK_WINDOW(window), box);
    if (!buttons.empty()) {
        gtk_window_set_default_widget(GTK_WINDOW(window), buttons.front());
    }
    pending.connections.emplace_back(window, "close-request", G_CALLBACK(onCloseRequest), &pending);
    pending.shown.kind = "message";
    pending.shown.window = GTK_WINDOW(window);
    pending.shown.buttons = buttons;
    gtk_window_present(GTK_WINDOW(window));
    if (pending.shown.field != nullptr) {
        gtk_widget_grab_focus(pending.shown.field);
    } else if (!buttons.empty()) {
        gtk_widget_grab_focus(buttons.front());
    }
}

void GtkDialogs::showOpenPanel(const OpenPanel& panel,
                               std::function<void(std::optional<std::vector<std::string>>)> done) {
    choosers_.open(panel, std::move(done));
}

void GtkDialogs::showSavePanel(const SavePanel& panel,
                               std::function<void(std::optional<std::string>)> done) {
    choosers_.save(panel, std::move(done));
}

void GtkDialogs::onButton(GtkButton* button, gpointer pending) {
    auto* entry = static_cast<Pending*>(pending);
    const auto index = GPOINTER_TO_SIZE(g_object_get_data(G_OBJECT(button), "quorla-button-index"));
    entry->owner->finish(*entry, index);
}

void GtkDialogs::onEntryActivate(GtkEntry*, gpointer pending) {
    auto* entry = static_cast<Pending*>(pending);
    entry->owner->finish(*entry, 0);  // Enter in the field is the default button
}

gboolean GtkDialogs::onCloseRequest(GtkWindow*, gpointer pending) {
    auto* entry = static_cast<Pending*>(pending);
    entry->owner->finish(*entry, std::nullopt);
    return TRUE;  // already destroyed by finish()
}

void GtkDialogs::finish(Pending& pending, std::optional<size_t> button) {
    MessageAnswer answer{button, ""};
    if (pending.shown.field != nullptr) {
        answer.fieldText = gtk_editable_get_text(GTK_EDITABLE(pending.shown.field));
    }
    auto done = std::move(pending.messageDone);
    glib::GObjectRef<GtkWindow> window = std::move(pending.window);
    pending_.remove_if([&](const auto& entry) { return entry.get() == &pending; });
    if (window) {
        gtk_window_destroy(window.get());
    }
    if (done) {
        done(answer);
    }
}

}  // namespace quorla::gtk
