/*
 * Shows message dialogs over one window and turns however they end into a single answer.
 * showMessage files a Pending entry, builds the dialog around it and hands the entry's address to
 * the signal handlers. A response, Enter in the field and dismissAll all lead to finish, which
 * collects the answer, drops the entry, closes the dialog and calls back last. Response ids are
 * button indexes written as decimal text, which showMessage writes and onResponse parses. File
 * panels go to the choosers instead, and openDialogs lists both kinds.
 */
#include "gtk/GtkDialogs.h"

#include <adwaita.h>

#include <string>

#include "glib/GUniquePtr.h"
#include "gtk/GtkDialogShortcuts.h"
#include "gtk/GtkPagePrinting.h"
#include "gtk/SignalConnection.h"

namespace quorla::gtk {
namespace {

// The button of a dialog that shows this label, found as a user finds it.
GtkWidget* buttonLabelled(GtkWidget* widget, const std::string& label) {
    // The search is depth first and the first match wins, so of two buttons with the same label
    // the earlier one in the widget tree is found. A button without a label text is searched like
    // any other container.
    if (GTK_IS_BUTTON(widget)) {
        const char* text = gtk_button_get_label(GTK_BUTTON(widget));
        if (text != nullptr && label == text) {
            return widget;
        }
    }
    for (GtkWidget* child = gtk_widget_get_first_child(widget); child != nullptr;
         child = gtk_widget_get_next_sibling(child)) {
        if (GtkWidget* found = buttonLabelled(child, label)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

// One message dialog awaiting its answer. Signal handlers hold its address, so entries live behind
// unique_ptr and must not be copied or replaced while the dialog is open.
struct GtkDialogs::Pending {
    GtkDialogs* owner = nullptr;
    OpenDialog shown;
    glib::GObjectRef<GtkWidget> dialog;
    // Dropped with the entry, so no handler is left pointing at it.
    std::vector<SignalConnection> connections;
    std::function<void(MessageAnswer)> messageDone;
};

GtkDialogs::GtkDialogs(GtkWindow* parent) : parent_(parent), choosers_(parent) {}

GtkDialogs::~GtkDialogs() {
    // Dismissed, each exactly once, as their window goes.
    dismissAll();
}

void GtkDialogs::dismissAll() {
    // finish removes the entry it is given, so the front is read anew each time instead of
    // iterating. A callback may therefore answer or open other dialogs meanwhile; those it opens
    // here are dismissed too.
    while (!pending_.empty()) {
        finish(*pending_.front(), std::nullopt);
    }
    choosers_.cancelAll();
    GtkPagePrinting::cancelOver(parent_);
}

std::vector<GtkDialogs::OpenDialog> GtkDialogs::openDialogs() const {
    std::vector<OpenDialog> dialogs;
    for (const auto& pending : pending_) {
        dialogs.push_back(pending->shown);
    }
    // For a chooser just the kind is known; its other fields, the press and escape functions among
    // them, stay empty.
    for (const auto& kind : choosers_.openKinds()) {
        OpenDialog chooser;
        chooser.kind = kind;
        dialogs.push_back(chooser);
    }
    return dialogs;
}

// libadwaita's alert dialog (1.5 on) measures its one-line heading at the dialog's narrowest width,
// and GTK warns whenever the heading is wider than that: a long heading is set on two
// balanced lines instead, as the narrow dialog would show it anyway.
std::string GtkDialogs::balancedHeading(const std::string& heading) {
    // Lengths are bytes, not letters, so accented text reaches the limit sooner. "Delete all saved
    // passwords?" has 27 bytes and its middle is 13; the spaces at 6, 10 and 16 lie 7, 3 and 3
    // away. The first of equals is kept, so the break replaces the space at 10.
    constexpr std::size_t longest = 22;
    if (heading.size() <= longest || heading.find('\n') != std::string::npos) {
        return heading;
    }
    std::size_t best = std::string::npos;
    for (std::size_t at = heading.find(' '); at != std::string::npos;
         at = heading.find(' ', at + 1)) {
        const auto distance = [&](std::size_t split) {
            // Both operands are unsigned, so the smaller is always subtracted from the larger; a
            // plain difference would wrap around.
            return split > heading.size() / 2 ? split - heading.size() / 2
                                              : heading.size() / 2 - split;
        };
        if (best == std::string::npos || distance(at) < distance(best)) {
            best = at;
        }
    }
    // A single long word has nowhere to break and stays as it is.
    if (best == std::string::npos) {
        return heading;
    }
    std::string balanced = heading;
    balanced[best] = '\n';
    return balanced;
}

// The reference returned stays valid until finish removes the entry, since the list moves only the
// pointer, never the Pending itself.
GtkDialogs::Pending& GtkDialogs::add(std::unique_ptr<Pending> pending) {
    pending->owner = this;
    pending_.push_back(std::move(pending));
    return *pending_.back();
}

void GtkDialogs::showMessage(const Message& message, std::function<void(MessageAnswer)> done) {
    auto owned = std::make_unique<Pending>();
    owned->messageDone = std::move(done);
    Pending& pending = add(std::move(owned));
    // Neither text is markup: a page wrote them. Buttons stand in the desktop's order, the
    // default last (on the right); Escape answers with the last button given.
#if ADW_CHECK_VERSION(1, 5, 0)
    AdwDialog* dialog =
        adw_alert_dialog_new(balancedHeading(message.heading).c_str(), message.body.c_str());
    AdwAlertDialog* alert = ADW_ALERT_DIALOG(dialog);
    const auto addResponse = [&](const char* id, const char* label) {
        adw_alert_dialog_add_response(alert, id, label);
    };
#else
    GtkWidget* dialog =
        adw_message_dialog_new(parent_, message.heading.c_str(), message.body.c_str());
    AdwMessageDialog* alert = ADW_MESSAGE_DIALOG(dialog);
    const auto addResponse = [&](const char* id, const char* label) {
        adw_message_dialog_add_response(alert, id, label);
    };
#endif
    // Sinking the floating reference makes the entry a real owner, so the widget stays alive until
    // finish has read it and closed it.
    pending.dialog = glib::GObjectRef<GtkWidget>::refSink(GTK_WIDGET(dialog));
    // Counting down adds the last button first while each keeps its own index as id: for OK and
    // Cancel, "1" is added for Cancel, then "0" for OK. The test before the decrement also lets an
    // empty list pass without wrapping.
    for (size_t index = message.buttons.size(); index-- > 0;) {
        addResponse(std::to_string(index).c_str(), message.buttons[index].c_str());
    }
    // Three buttons give "2" and one gives "0". Without buttons the id is still a number that
    // onResponse can parse.
    const std::string escapeId =
        message.buttons.empty() ? std::string("0") : std::to_string(message.buttons.size() - 1);
#if ADW_CHECK_VERSION(1, 5, 0)
    if (message.buttons.size() > 1) {
        adw_alert_dialog_set_response_appearance(
            alert, "0", message.destructive ? ADW_RESPONSE_DESTRUCTIVE : ADW_RESPONSE_SUGGESTED);
    }
    adw_alert_dialog_set_default_response(alert, "0");
    adw_alert_dialog_set_close_response(alert, escapeId.c_str());
#else
    if (message.buttons.size() > 1) {
        adw_message_dialog_set_response_appearance(
            alert, "0", message.destructive ? ADW_RESPONSE_DESTRUCTIVE : ADW_RESPONSE_SUGGESTED);
    }
    adw_message_dialog_set_default_response(alert, "0");
    adw_message_dialog_set_close_response(alert, escapeId.c_str());
    gtk_window_set_modal(GTK_WINDOW(dialog), message.holdsWindow);
    gtk_window_set_destroy_with_parent(GTK_WINDOW(dialog), TRUE);
#endif
    // The dialog's one extra child holds the prompt's field and the check button, either or both.
    GtkWidget* extra = nullptr;
    if (message.field || message.check) {
        extra = gtk_box_new(GTK_ORIENTATION_VERTICAL, 12);
    }
    if (message.field) {
        GtkWidget* entry = gtk_entry_new();
        gtk_editable_set_text(GTK_EDITABLE(entry), message.field->c_str());
        // The entry has no label of its own, so a screen reader is given the message body as its
        // name.
        gtk_accessible_update_property(GTK_ACCESSIBLE(entry), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                       message.body.c_str(), -1);
        pending.connections.emplace_back(entry, "activate", G_CALLBACK(onEntryActivate), &pending);
        gtk_box_append(GTK_BOX(extra), entry);
        pending.shown.field = entry;
    }
    if (message.check) {
        GtkWidget* check = gtk_check_button_new_with_label(message.check->c_str());
        gtk_box_append(GTK_BOX(extra), check);
        pending.shown.check = check;
    }
    if (extra != nullptr) {
#if ADW_CHECK_VERSION(1, 5, 0)
        adw_alert_dialog_set_extra_child(alert, extra);
#else
        adw_message_dialog_set_extra_child(alert, extra);
#endif
    }
    // Connected before the dialog is presented, so no response can come unheard.
    pending.connections.emplace_back(dialog, "response", G_CALLBACK(onResponse), &pending);

    pending.shown.kind = "message";
    pending.shown.heading = message.heading;
    pending.shown.body = message.body;
    pending.shown.buttons = message.buttons;
    pending.shown.widget = GTK_WIDGET(dialog);
    GtkWidget* widget = GTK_WIDGET(dialog);
    // The labels are copied but the widget is a bare pointer, so press and escape may be called
    // only while the dialog is open. An index out of range does nothing.
    pending.shown.press = [widget, labels = message.buttons](size_t index) {
        if (index < labels.size()) {
            if (GtkWidget* button = buttonLabelled(widget, labels[index])) {
                g_signal_emit_by_name(button, "clicked");
            }
        }
    };
#if ADW_CHECK_VERSION(1, 5, 0)
    pending.shown.escape = [dialog] { adw_dialog_close(dialog); };
    adw_dialog_present(dialog, parent_ != nullptr ? GTK_WIDGET(parent_) : nullptr);
    // Over a window that is not libadwaita's, the dialog floats in a window of its own.
    GtkRoot* floating = gtk_widget_get_root(GTK_WIDGET(dialog));
    // The root can be asked for only after presenting. Comparing it with parent_ keeps the parent
    // window's own modality untouched.
    if (!message.holdsWindow && GTK_IS_WINDOW(floating) && GTK_WINDOW(floating) != parent_) {
        gtk_window_set_modal(GTK_WINDOW(floating), FALSE);
    }
#else
    pending.shown.escape = [dialog] { gtk_window_close(GTK_WINDOW(dialog)); };
    gtk_window_present(GTK_WINDOW(dialog));
#endif
    // A dialog that holds its window keeps these keys to itself; the others pass them on to the
    // parent.
    if (!message.holdsWindow) {
        GtkDialogShortcuts::attach(GTK_WIDGET(dialog), parent_);
    }
    if (pending.shown.field != nullptr) {
        gtk_widget_grab_focus(pending.shown.field);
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

// The whole id has to be a number: "1" answers button 1, while "close" or "2x" leaves the answer
// without a button, as a dismissal does.
void GtkDialogs::onResponse(GtkWidget*, const char* response, gpointer pending) {
    auto* entry = static_cast<Pending*>(pending);
    char* end = nullptr;
    const unsigned long index = std::strtoul(response, &end, 10);
    entry->owner->finish(
        *entry, end != response && *end == '\0' ? std::optional<size_t>(index) : std::nullopt);
}

void GtkDialogs::onEntryActivate(GtkEntry*, gpointer pending) {
    auto* entry = static_cast<Pending*>(pending);
    entry->owner->finish(*entry, 0);  // Enter in the field is the default button
}

// The order matters. The field and the check button are read while the dialog still exists, and
// the callback and the dialog are moved out because removing the entry destroys what `pending`
// refers to. Removing it also disconnects the handlers, so closing the dialog afterwards cannot
// come back here through onResponse.
void GtkDialogs::finish(Pending& pending, std::optional<size_t> button) {
    MessageAnswer answer{button, "", false};
    if (pending.shown.field != nullptr) {
        answer.fieldText = gtk_editable_get_text(GTK_EDITABLE(pending.shown.field));
    }
    if (pending.shown.check != nullptr) {
        answer.checked = gtk_check_button_get_active(GTK_CHECK_BUTTON(pending.shown.check));
    }
    auto done = std::move(pending.messageDone);
    glib::GObjectRef<GtkWidget> dialog = std::move(pending.dialog);
    pending_.remove_if([&](const auto& entry) { return entry.get() == &pending; });
    // Answered: whatever closes it now says nothing more.
    if (dialog) {
#if ADW_CHECK_VERSION(1, 5, 0)
        adw_dialog_force_close(ADW_DIALOG(dialog.get()));
#else
        gtk_window_destroy(GTK_WINDOW(dialog.get()));
#endif
    }
    // Called last, when the entry is gone and the dialog closed, so the callback may open the next
    // dialog at once. No member is touched after it.
    if (done) {
        done(answer);
    }
}

}  // namespace quorla::gtk
