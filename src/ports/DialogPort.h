#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quorla {

// Dialogs attached to a window (or standing alone when there is none). Every callback
// is called exactly once: with the user's answer, or as dismissed when the dialog goes
// away unanswered (its window closed).
class DialogPort {
public:
    struct Message {
        // What the dialog is about, in a few words (for a page's own dialog: whose it is).
        std::string heading;
        std::string body;
        // In order; the first is the default, and Escape answers with the last.
        std::vector<std::string> buttons;
        // A single-line field below the message, filled with this text.
        std::optional<std::string> field;
        // The first button gives up something of the user's (words not saved, files half
        // downloaded), and looks it.
        bool destructive = false;
        // The window waits for the answer. A page's own dialog leaves the user free to close
        // the window over it, as a browser's tab can be closed over its page's alert.
        bool holdsWindow = true;
        // A check button below the message, off at first, with this label.
        std::optional<std::string> check;
    };
    struct MessageAnswer {
        // The button that ended the dialog, or none when it was dismissed otherwise.
        std::optional<size_t> button;
        std::string fieldText;
        // Whether the check button was on when the dialog ended.
        bool checked = false;
    };
    struct OpenPanel {
        bool multiple = false;
        bool directories = false;
        bool files = true;
    };
    struct SavePanel {
        std::string suggestedName;
        std::optional<std::string> folder;
        bool canCreateFolders = true;
    };

    virtual ~DialogPort() = default;
    virtual void showMessage(const Message& message, std::function<void(MessageAnswer)> done) = 0;
    // Chosen paths, or none when cancelled.
    virtual void showOpenPanel(
        const OpenPanel& panel,
        std::function<void(std::optional<std::vector<std::string>>)> done) = 0;
    // The chosen path, or none when cancelled; the panel confirms replacing a file.
    virtual void showSavePanel(const SavePanel& panel,
                               std::function<void(std::optional<std::string>)> done) = 0;
    // Takes every dialog and chooser off the screen, each answered as dismissed.
    virtual void dismissAll() = 0;
};

}  // namespace quorla
