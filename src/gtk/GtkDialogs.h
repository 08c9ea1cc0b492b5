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

// Dialogs modal to one window (or standing alone). A dialog still open when this object
// goes (its window closed) is answered as dismissed.
class GtkDialogs final : public DialogPort {
public:
    // What is on screen, for the tests that answer dialogs as a user would.
    struct OpenDialog {
        std::string kind;                 // "message", "open" or "save"
        GtkWindow* window = nullptr;      // message dialogs
        std::vector<GtkWidget*> buttons;  // in the order given
        GtkWidget* field = nullptr;       // a prompt's text field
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

    GtkWindow* parent() const { return parent_; }
    std::vector<OpenDialog> openDialogs() const;

private:
    struct Pending;

    static void onButton(GtkButton* button, gpointer pending);
    static gboolean onCloseRequest(GtkWindow*, gpointer pending);
    static void onEntryActivate(GtkEntry*, gpointer pending);

    Pending& add(std::unique_ptr<Pending> pending);
    void finish(Pending& pending, std::optional<size_t> button);

    GtkWindow* parent_;
    std::list<std::unique_ptr<Pending>> pending_;
    GtkFileChoosers choosers_;
};

}  // namespace quorla::gtk
