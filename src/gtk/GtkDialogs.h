#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "glib/GObjectRef.h"
#include "gtk/GtkFileChoosers.h"
#include "ports/DialogPort.h"

namespace quorla::gtk {

// Dialogs modal to one window (or standing alone): the desktop's message dialogs
// (libadwaita's), and its file choosers. A dialog still open when this object goes (its
// window closed) is answered as dismissed.
class GtkDialogs final : public DialogPort {
public:
    // What is on screen, for the tests that answer dialogs as a user would.
    struct OpenDialog {
        std::string kind;  // "message", "open" or "save"
        // Message dialogs: what they say, their buttons' labels in the order given, and
        // the prompt's field.
        std::string heading;
        std::string body;
        std::vector<std::string> buttons;
        GtkWidget* field = nullptr;
        // The check button below the message, if it has one.
        GtkWidget* check = nullptr;
        // The dialog itself, as a widget.
        GtkWidget* widget = nullptr;
        // Clicks a button, by its place in the order given.
        std::function<void(size_t)> press;
        // Closes it the way Escape does.
        std::function<void()> escape;
    };

    explicit GtkDialogs(GtkWindow* parent);
    ~GtkDialogs() override;
    GtkDialogs(const GtkDialogs&) = delete;
    GtkDialogs& operator=(const GtkDialogs&) = delete;

    void showMessage(const Message& message, std::function<void(MessageAnswer)> done) override;
    void showOpenPanel(const OpenPanel& panel,
                       std::function<void(std::optional<std::vector<std::string>>)> done) override;
    void showSavePanel(const SavePanel& panel,
                       std::function<void(std::optional<std::string>)> done) override;
    void dismissAll() override;

    GtkWindow* parent() const { return parent_; }
    std::vector<OpenDialog> openDialogs() const;

private:
    // A long heading on two balanced lines.
    static std::string balancedHeading(const std::string& heading);
    struct Pending;

    static void onResponse(GtkWidget* dialog, const char* response, gpointer pending);
    static void onEntryActivate(GtkEntry*, gpointer pending);

    Pending& add(std::unique_ptr<Pending> pending);
    // Answers the dialog and takes it off the screen.
    void finish(Pending& pending, std::optional<size_t> button);

    GtkWindow* parent_;
    std::list<std::unique_ptr<Pending>> pending_;
    GtkFileChoosers choosers_;
};

}  // namespace quorla::gtk
